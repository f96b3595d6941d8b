// The demo's pools: the cubes and the explosion effects, each made by Init with no warm-up, both under
// this component's object.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/particles/ParticleSystem.h"
#include "template/services/IPool.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoCube;

class DemoPoolManager final : public Engine::Behaviour {
 public:
  // Scene wiring: the cube template (its root carries a DemoCube) and the explosion template (its root
  // carries the particle effect).
  void Wire(Engine::Prefab demoCubePrefab, Engine::Prefab explosionFXPrefab) {
    _demoCubePrefab = std::move(demoCubePrefab);
    _explosionFXPrefab = std::move(explosionFXPrefab);
  }

  void Init();

  IPool<DemoCube>& DemoCubePool() { return *_demoCubePool; }
  IPool<Engine::ParticleSystem>& ExplosionFXPool() { return *_explosionFXPool; }

 private:
  Engine::Prefab _demoCubePrefab;
  Engine::Prefab _explosionFXPrefab;
  std::unique_ptr<IPool<DemoCube>> _demoCubePool;
  std::unique_ptr<IPool<Engine::ParticleSystem>> _explosionFXPool;
};

}  // namespace ZNV::PrototypeTemplate::Demo
