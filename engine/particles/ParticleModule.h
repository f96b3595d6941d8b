// Steps every live particle system once per frame in the frame loop's particle phase.
#pragma once

#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine {

class ParticleSystem;
class Random;
class Runtime;

class ParticleModule final : public RuntimeModule {
 public:
  explicit ParticleModule(Runtime& runtime) : _runtime(runtime) {}

  ModuleSlot Slot() const override { return ModuleSlot::Particles; }
  void OnParticles() override;

  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  std::size_t SystemCount() const;
  Random& GetRandom();

 private:
  Runtime& _runtime;
  std::vector<ParticleSystem*> _systems;
  bool _dirty = false;
};

}  // namespace Engine
