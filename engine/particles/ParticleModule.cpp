#include "engine/particles/ParticleModule.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/run/RunModules.h"

namespace Engine {

void ParticleModule::OnParticles() {
  const TimeState& time = _time;
  // Systems made by a stop report during this phase take their first step next frame.
  const std::size_t count = _systems.size();
  for (std::size_t i = 0; i < count; ++i) {
    ParticleSystem* system = _systems[i];
    if (system == nullptr || !system->IsActiveAndEnabled()) {
      continue;
    }
    system->Simulate(system->Main.UseUnscaledTime ? time.UnscaledDeltaTime : time.DeltaTime);
  }
  if (_dirty) {
    std::erase(_systems, nullptr);
    _dirty = false;
  }
}

void ParticleModule::Register(ParticleSystem& system) {
  _systems.push_back(&system);
}

void ParticleModule::Unregister(ParticleSystem& system) {
  auto it = std::find(_systems.begin(), _systems.end(), &system);
  if (it != _systems.end()) {
    *it = nullptr;
    _dirty = true;
  }
}

std::size_t ParticleModule::SystemCount() const {
  return static_cast<std::size_t>(std::count_if(_systems.begin(), _systems.end(), [](auto* s) { return s; }));
}

Random& ParticleModule::GetRandom() {
  return _random;
}

}  // namespace Engine
