#include "engine/particles/ParticleModule.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/run/RunModules.h"

namespace Engine {

void ParticleModule::OnParticles() {
  const TimeState& time = _time;
  // Systems made by a stop report during this phase take their first step next frame.
  _systems.ForEach([&time](ParticleSystem& system) {
    if (system.IsActiveAndEnabled()) {
      system.Simulate(system.Main.UseUnscaledTime ? time.UnscaledDeltaTime : time.DeltaTime);
    }
  });
  _systems.Compact();
}

void ParticleModule::Register(ParticleSystem& system) {
  _systems.Add(system);
}

void ParticleModule::Unregister(ParticleSystem& system) {
  _systems.Remove(system);
}

std::size_t ParticleModule::SystemCount() const {
  return _systems.Count();
}

Random& ParticleModule::GetRandom() {
  return _random;
}

}  // namespace Engine
