// The showcase's scene and the facts about it that the render test checks.
#pragma once

#include "engine/math/Color.h"

namespace Showcase {

// The camera's background.
inline constexpr Engine::Color Background = Engine::Color::FromBytes(49, 77, 121);
// The panel at the bottom of the screen, once it has slid in (after PanelSlideSeconds).
inline constexpr Engine::Color PanelColor = Engine::Color::FromBytes(240, 150, 40);
inline constexpr float PanelSlideSeconds = 0.5f;
// An unlit sphere at MarkerPosition, drawn in exactly this colour.
inline constexpr Engine::Color MarkerColor = Engine::Color::FromBytes(220, 40, 160);
inline constexpr float MarkerPosition[3] = {0.0f, 1.2f, 0.0f};

// Builds the scene in the active scene.
void Build();

}  // namespace Showcase
