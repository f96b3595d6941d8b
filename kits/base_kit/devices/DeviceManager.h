// Questions about the device and the build that the template and the kits ask.
#pragma once

#include <optional>
#include <string>

#include "kits/base_kit/devices/DeviceEnums.h"

namespace ZNV::Kit::BaseKit::Devices {

class DeviceManager {
 public:
  virtual ~DeviceManager() = default;
  virtual std::string GetDeviceType() const = 0;
  virtual std::string GetDeviceCountryCode() const = 0;
  virtual std::string GetDeviceCountryName() const = 0;
  virtual bool IsEditor() const = 0;
  virtual ScreenRatio GetScreenRatio() const = 0;
  virtual bool IsDevelopmentBuild() const = 0;
  virtual RuntimeType GetRuntimeType() const = 0;
  virtual DeviceTarget GetDeviceTarget() const = 0;
  // The Android API level as decimal text; empty when the platform gives none.
  virtual std::optional<std::string> GetDeviceVersion() const = 0;
  virtual ScreenQuality ReadScreenQuality() const = 0;
};

}  // namespace ZNV::Kit::BaseKit::Devices
