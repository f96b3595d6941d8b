// The bomb body carried by bomb balls, with its burning fuse.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Template::Game::Scripts::Gameplay {

class Bomb final : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ParticleSystem> FuseParticle;

  // The bomb landed: the fuse goes out.
  void Disable();
};

}  // namespace Template::Game::Scripts::Gameplay
