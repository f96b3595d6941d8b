/*
 * Answers device questions from three sources: strings stored at construction, constants for the
 * Android platform, and engine calls made anew each time. The screen methods read the current size
 * or density and pass it to static functions that do the classing, so the thresholds can be
 * exercised without a device.
 */
#include "kits/base_kit/devices/DeviceManagerImpl.h"

#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/RegionInfo.h"
#include "engine/platform/Screen.h"

namespace ZNV::Kit::BaseKit::Devices {

DeviceManagerImpl::DeviceManagerImpl(std::string deviceType, std::string deviceCountry)
    : _deviceType(std::move(deviceType)), _deviceCountry(std::move(deviceCountry)) {}

std::string DeviceManagerImpl::GetDeviceCountryName() const {
  if (auto name = Engine::RegionInfo::EnglishName(_deviceCountry)) {
    return *name;
  }
  // The literal is the last resort, used when even the "US" lookup yields no name.
  return Engine::RegionInfo::EnglishName("US").value_or("United States");
}

bool DeviceManagerImpl::IsEditor() const {
  return Engine::Application::IsEditor();
}

bool DeviceManagerImpl::IsDevelopmentBuild() const {
  return Engine::BuildSettings::GetBool("DevelopmentBuild");
}

RuntimeType DeviceManagerImpl::GetRuntimeType() const {
  // Constant, so it stays Android even while IsEditor returns true.
  return RuntimeType::Android;
}

DeviceTarget DeviceManagerImpl::GetDeviceTarget() const {
  return DeviceTarget::Android;
}

std::optional<std::string> DeviceManagerImpl::GetDeviceVersion() const {
  return std::to_string(GetAndroidSDKInt());
}

int DeviceManagerImpl::GetAndroidSDKInt() {
  return Engine::DeviceInfo::AndroidSdkInt();
}

ScreenRatio DeviceManagerImpl::RatioOf(int width, int height) {
  float r = static_cast<float>(width) / static_cast<float>(height);
  // Flips a portrait ratio so that both orientations class alike: 1080 x 1920 gives 0.56, then
  // 1.78, hence ratio_16_9. A zero side ends as infinity or NaN, fails both tests below and gives
  // ratio_18_9.
  if (r < 1.0f) {
    r = static_cast<float>(height) / static_cast<float>(width);
  }
  if (r < 1.7f) {
    return ScreenRatio::ratio_4_3;
  }
  if (r < 1.9f) {
    return ScreenRatio::ratio_16_9;
  }
  return ScreenRatio::ratio_18_9;
}

bool DeviceManagerImpl::IsLandscape(int width, int height) {
  // A square screen gives exactly 1 and does not count as landscape.
  return static_cast<float>(width) / static_cast<float>(height) > 1.0f;
}

ScreenQuality DeviceManagerImpl::QualityOf(float dpi) {
  // Both limits are exclusive: 400 is Average and 200 is Poor, as is a density of 0.
  if (dpi > 400.0f) {
    return ScreenQuality::Good;
  }
  if (dpi > 200.0f) {
    return ScreenQuality::Average;
  }
  return ScreenQuality::Poor;
}

ScreenRatio DeviceManagerImpl::GetScreenRatio() const {
  return RatioOf(Engine::Screen::Width(), Engine::Screen::Height());
}

bool DeviceManagerImpl::IsLandscape() const {
  return IsLandscape(Engine::Screen::Width(), Engine::Screen::Height());
}

ScreenQuality DeviceManagerImpl::ReadScreenQuality() const {
  return QualityOf(Engine::Screen::Dpi());
}

}  // namespace ZNV::Kit::BaseKit::Devices
