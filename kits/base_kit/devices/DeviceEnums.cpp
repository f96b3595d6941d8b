/*
 * Maps enum values to their names for display or logs. Each function returns a string literal, so
 * the pointer stays valid for the whole run and must not be freed. The switches have no default
 * label, which lets a compiler warn when a new enumerator lacks a case.
 */
#include "kits/base_kit/devices/DeviceEnums.h"

namespace ZNV::Kit::BaseKit {

const char* ToString(RuntimeType type) {
  switch (type) {
    case RuntimeType::Android:
      return "Android";
    case RuntimeType::Ios:
      return "Ios";
    case RuntimeType::Editor:
      return "Editor";
    case RuntimeType::NotSupported:
      return "NotSupported";
  }
  // Reached by a number cast to the enum that matches no enumerator, such as 7.
  return "Unknown";
}

const char* ToString(ScreenRatio ratio) {
  switch (ratio) {
    case ScreenRatio::ratio_16_9:
      return "ratio_16_9";
    case ScreenRatio::ratio_4_3:
      return "ratio_4_3";
    case ScreenRatio::ratio_18_9:
      return "ratio_18_9";
  }
  return "Unknown";
}

}  // namespace ZNV::Kit::BaseKit

namespace ZNV::Kit::BaseKit::Devices {

// DeviceTarget numbers differ from RuntimeType: NotSupported is 2 here but 3 there, so convert by
// name, not by cast.
const char* ToString(DeviceTarget target) {
  switch (target) {
    case DeviceTarget::Android:
      return "Android";
    case DeviceTarget::Ios:
      return "Ios";
    case DeviceTarget::NotSupported:
      return "NotSupported";
  }
  return "Unknown";
}

const char* ToString(ScreenQuality quality) {
  switch (quality) {
    case ScreenQuality::Poor:
      return "Poor";
    case ScreenQuality::Average:
      return "Average";
    case ScreenQuality::Good:
      return "Good";
  }
  return "Unknown";
}

}  // namespace ZNV::Kit::BaseKit::Devices
