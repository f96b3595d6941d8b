// What a build targets and how its screen is classed.
#pragma once

#include <cstdint>

namespace ZNV::Kit::BaseKit {

enum class RuntimeType : std::int32_t { Android = 0, Ios = 1, Editor = 2, NotSupported = 3 };
enum class ScreenRatio : std::int32_t { ratio_16_9 = 0, ratio_4_3 = 1, ratio_18_9 = 2 };

const char* ToString(RuntimeType type);
const char* ToString(ScreenRatio ratio);

}  // namespace ZNV::Kit::BaseKit

namespace ZNV::Kit::BaseKit::Devices {

enum class DeviceTarget : std::int32_t { Android = 0, Ios = 1, NotSupported = 2 };
enum class ScreenQuality : std::int32_t { Poor = 0, Average = 1, Good = 2 };

const char* ToString(DeviceTarget target);
const char* ToString(ScreenQuality quality);

}  // namespace ZNV::Kit::BaseKit::Devices
