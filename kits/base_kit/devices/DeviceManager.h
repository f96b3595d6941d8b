// Questions about the device and the build that the template and the kits ask.
#pragma once

#include <optional>
#include <string>

#include "kits/base_kit/devices/DeviceEnums.h"

namespace ZNV::Kit::BaseKit::Devices {

class DeviceManager {
 public:
  virtual ~DeviceManager() = default;
  // The device's model.
  virtual std::string GetDeviceType() const = 0;
  // The locale's country as a code and as a name.
  virtual std::string GetDeviceCountryCode() const = 0;
  virtual std::string GetDeviceCountryName() const = 0;
  // Running inside the engine's editor (never on a device).
  virtual bool IsEditor() const = 0;
  // The screen's aspect ratio class.
  virtual ScreenRatio GetScreenRatio() const = 0;
  // A development build: events and pings go to the development endpoints.
  virtual bool IsDevelopmentBuild() const = 0;
  // The platform the code runs on, and the platform the build targets.
  virtual RuntimeType GetRuntimeType() const = 0;
  virtual DeviceTarget GetDeviceTarget() const = 0;
  // The Android API level as decimal text; empty when the platform gives none.
  virtual std::optional<std::string> GetDeviceVersion() const = 0;
  virtual ScreenQuality ReadScreenQuality() const = 0;
};

}  // namespace ZNV::Kit::BaseKit::Devices
