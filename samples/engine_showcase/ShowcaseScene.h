// The showcase's scene and the facts about it that the render test checks.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Showcase {

// The sky: a gradient from SkyBottom at the bottom of the screen to SkyTop at its top. The fog has the
// sky's colour where the field ends, two thirds of the way up, so that the field fades into the sky.
inline constexpr Engine::Color SkyTop = Engine::Color::FromBytes(22, 38, 78);
inline constexpr Engine::Color SkyBottom = Engine::Color::FromBytes(150, 178, 212);
inline constexpr Engine::Color FogColor = Engine::Color::Lerp(SkyBottom, SkyTop, 0.667f);
// The panel at the bottom of the screen, once it has slid in (after PanelSlideSeconds).
inline constexpr Engine::Color PanelColor = Engine::Color::FromBytes(240, 150, 40);
inline constexpr float PanelSlideSeconds = 0.5f;
// A lit ball of radius BallRadius at BallPosition, wrapped in a texture of six gores: gore i spans texture
// coordinate u from i/6 to (i+1)/6, u running once round the ball's y axis from +x towards +z.
inline constexpr float BallPosition[3] = {0.0f, 1.2f, 0.0f};
inline constexpr float BallRadius = 0.8f;
inline constexpr Engine::Color BallGores[6] = {
    Engine::Color::FromBytes(250, 200, 40),  Engine::Color::FromBytes(60, 170, 90),
    Engine::Color::FromBytes(250, 130, 30),  Engine::Color::FromBytes(220, 45, 45),
    Engine::Color::FromBytes(240, 240, 235), Engine::Color::FromBytes(40, 100, 220)};
// A world text standing behind the ball (which hides its middle), near enough to be clear of the fog.
inline constexpr Engine::Color SignColor = Engine::Color::FromBytes(255, 214, 120);
inline constexpr float SignPosition[3] = {0.0f, 0.65f, 3.4f};
// The fog: linear from FogStart to FogEnd.
inline constexpr float FogStart = 12.0f;
inline constexpr float FogEnd = 40.0f;
// White distance markers on posts at 10, 20 and 30 down the sideline, fading into the fog; the one at 20
// stands on the post at FarMarkerPosition (the middle of its text's lower edge).
inline constexpr Engine::Color MarkerColor = Engine::Color::FromBytes(255, 255, 255);
inline constexpr float FarMarkerPosition[3] = {3.2f, 1.2f, 20.0f};

// The field's mown grass: a checker of 20 × 20 squares, lighter where (x / 32 + y / 32) is even, each
// 2 × 2 grain shaded by Engine::Grain(x / 2, y / 2).
inline constexpr int GrassSize = 640;
std::shared_ptr<Engine::Texture> GrassTexture();

enum class TexturePixels { Painted, None };

// Builds the scene in the active scene. TexturePixels::None is for runs that never draw (headless): the
// grass, the one painting large enough to weigh on the start (6.5 MB of pixels), is then a handle of its
// name and size without pixels.
void Build(TexturePixels grass);

}  // namespace Showcase
