// The device manager of the Android build: model and country fixed when made, screen read on each call.
#pragma once

#include "kits/base_kit/devices/DeviceManager.h"

namespace ZNV::Kit::BaseKit::Devices {

class DeviceManagerImpl final : public DeviceManager {
 public:
  DeviceManagerImpl(std::string deviceType, std::string deviceCountry);

  std::string GetDeviceType() const override { return _deviceType; }
  std::string GetDeviceCountryCode() const override { return _deviceCountry; }
  // The English name of the country's region, or of "US" when the code is unknown or empty.
  std::string GetDeviceCountryName() const override;
  bool IsEditor() const override;
  ScreenRatio GetScreenRatio() const override;
  bool IsDevelopmentBuild() const override;
  RuntimeType GetRuntimeType() const override;
  DeviceTarget GetDeviceTarget() const override;
  std::optional<std::string> GetDeviceVersion() const override;
  ScreenQuality ReadScreenQuality() const override;
  bool IsLandscape() const;

  static int GetAndroidSDKInt();

  // The classes behind the screen questions, for a given size and density.
  static ScreenRatio RatioOf(int width, int height);
  static bool IsLandscape(int width, int height);
  static ScreenQuality QualityOf(float dpi);

 private:
  std::string _deviceType;
  std::string _deviceCountry;
};

}  // namespace ZNV::Kit::BaseKit::Devices
