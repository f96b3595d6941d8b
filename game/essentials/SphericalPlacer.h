// A level-design tool: places a target on a sphere around this object and turns it towards a look point.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/essentials/SphericalCoord.h"

namespace Template::Game::Scripts::Essentials {

class SphericalPlacer final : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> Target;
  SphericalCoord Coord;
  Engine::Ref<Engine::Transform> LookAt;
  Engine::Vector3 LookAtOffset;
  bool LookTarget = false;
  bool LookOffset = false;

  void Place();
};

}  // namespace Template::Game::Scripts::Essentials
