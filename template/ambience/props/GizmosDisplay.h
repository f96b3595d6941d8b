// When a scene helper draws its outline for the developer: never, only while it is selected in the scene
// tools (a running game selects nothing, so not at all), or always.
#pragma once

#include <cstdint>

enum class GizmosDisplay : std::int32_t { Never = 0, Selected = 1, Always = 2 };
