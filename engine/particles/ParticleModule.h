// Steps every live particle system once per frame in the frame loop's particle phase.
#pragma once

#include <cstddef>

#include "engine/core/PassList.h"
#include "engine/math/Random.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

class ParticleSystem;
class Random;
class RunModules;

class ParticleModule final : public RuntimeModule {
 public:
  explicit ParticleModule(RunModules& modules)
      : _time(modules.Get<TimeState>()), _random(modules.Get<Engine::Random>()) {}

  ModuleSlot Slot() const override { return ModuleSlot::Particles; }
  void OnParticles() override;

  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  std::size_t SystemCount() const;
  Random& GetRandom();

 private:
  const TimeState& _time;
  Engine::Random& _random;
  PassList<ParticleSystem> _systems;
};

}  // namespace Engine
