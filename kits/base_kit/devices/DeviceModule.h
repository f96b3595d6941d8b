// Makes the device manager from the platform's facts: device model and the default locale's country.
#pragma once

#include <memory>
#include <string>

#include "kits/base_kit/devices/DeviceManager.h"

namespace ZNV::Kit::BaseKit::Devices {

class DeviceModule {
 public:
  std::unique_ptr<DeviceManager> ProvideDeviceManager() const;

  // The locale's country in upper case, "" when the locale has none.
  static std::string GetLocaleCountryCode();
};

}  // namespace ZNV::Kit::BaseKit::Devices
