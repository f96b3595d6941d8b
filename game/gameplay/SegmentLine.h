// Puts a line renderer on the segment from `from` to `to`, reusing its point buffer: the lines redrawn
// each frame or step (the altitude line, the aiming line) take nothing from the heap once they hold two
// points.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace Template::Game::Scripts::Gameplay {

inline void SetSegment(Engine::LineRenderer& line, const Engine::Vector3& from, const Engine::Vector3& to) {
  line.SetPositionCount(2);
  line.SetPosition(0, from);
  line.SetPosition(1, to);
}

}  // namespace Template::Game::Scripts::Gameplay
