// The demo's scene: the template graph, the demo's managers on one object, the camera, a lit floor with a
// few props, the cube and explosion templates, and the event system the windows need.
#pragma once

#include "engine/math/Color.h"

namespace ZNV::PrototypeTemplate::Demo {

// The colours the cubes show.
inline constexpr Engine::Color GreenCube = Engine::Color::FromBytes(84, 200, 110);
inline constexpr Engine::Color RedCube = Engine::Color::FromBytes(232, 72, 72);

enum class TexturePixels { Painted, None };

// Builds the scene in the active scene. TexturePixels::None is for runs that never draw (headless): the
// floor's texture is then a handle of its name and size without pixels.
void BuildScene(TexturePixels floor);

}  // namespace ZNV::PrototypeTemplate::Demo
