// The goal cage and the outline effect that flashes along its shape when a ball gets in.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Template::Game::Scripts::Gameplay {

class Goal final : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ParticleSystem> OutlineParticle;

  // The outline emits from the cage's own mesh, so it takes the cage's shape.
  void Init();
  // A conceded ball: the outline effect starts again from its beginning.
  void Feedback();
};

}  // namespace Template::Game::Scripts::Gameplay
