// A device manager whose answers a test sets.
#pragma once

#include <optional>
#include <string>

#include "kits/base_kit/devices/DeviceManager.h"

namespace TemplateTests {

// The fields are read at each call, so a test can change an answer after passing the device on.
// Country sets the code alone; the country name stays constant.
class FakeDeviceManager final : public ZNV::Kit::BaseKit::Devices::DeviceManager {
 public:
  using RuntimeType = ZNV::Kit::BaseKit::RuntimeType;
  using DeviceTarget = ZNV::Kit::BaseKit::Devices::DeviceTarget;

  std::string GetDeviceType() const override { return "Test Phone"; }
  std::string GetDeviceCountryCode() const override { return Country; }
  std::string GetDeviceCountryName() const override { return "Test"; }
  bool IsEditor() const override {
    ++EditorQuestions;
    return Editor;
  }
  ZNV::Kit::BaseKit::ScreenRatio GetScreenRatio() const override {
    return ZNV::Kit::BaseKit::ScreenRatio::ratio_16_9;
  }
  bool IsDevelopmentBuild() const override { return Development; }
  RuntimeType GetRuntimeType() const override { return Runtime; }
  DeviceTarget GetDeviceTarget() const override { return Target; }
  std::optional<std::string> GetDeviceVersion() const override { return "33"; }
  ZNV::Kit::BaseKit::Devices::ScreenQuality ReadScreenQuality() const override {
    return ZNV::Kit::BaseKit::Devices::ScreenQuality::Good;
  }

  std::string Country = "FR";
  bool Editor = false;
  bool Development = true;
  // Runtime and Target are independent. A test that describes another platform has to set both if
  // the code under test reads both.
  RuntimeType Runtime = RuntimeType::Android;
  DeviceTarget Target = DeviceTarget::Android;
  // Lets a test check how often the editor question was asked. It is mutable because IsEditor is
  // const.
  mutable int EditorQuestions = 0;
};

}  // namespace TemplateTests
