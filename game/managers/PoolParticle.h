// One pooled effect instance: it plays while shown and goes back to its pool, hidden, when its effect stops.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Template::Game::Scripts::Managers {

class PoolParticle final : public Engine::Behaviour {
 public:
  void Init(Engine::Transform* poolContainer);
  Engine::ParticleSystem* Particle() const { return _particle.Get(); }

 protected:
  void Awake() override;
  void OnParticleSystemStopped() override;

 private:
  Engine::Ref<Engine::ParticleSystem> _particle;
  Engine::Ref<Engine::Transform> _poolContainer;
};

}  // namespace Template::Game::Scripts::Managers
