/*
 * Gathers the device model and locale country once and hands them to a new DeviceManagerImpl,
 * which the caller owns. A later locale change does not reach a manager already made.
 */
#include "kits/base_kit/devices/DeviceModule.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/DeviceInfo.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"

namespace ZNV::Kit::BaseKit::Devices {

std::unique_ptr<DeviceManager> DeviceModule::ProvideDeviceManager() const {
  return std::make_unique<DeviceManagerImpl>(Engine::DeviceInfo::DeviceModel(), GetLocaleCountryCode());
}

std::string DeviceModule::GetLocaleCountryCode() {
  std::optional<std::string> country = Engine::DeviceInfo::LocaleCountry();
  if (!country) {
    return "";
  }
  std::string code = std::move(*country);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

}  // namespace ZNV::Kit::BaseKit::Devices
