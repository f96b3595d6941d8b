/*
 * Builds both pools over the prefabs that Wire stored; this must happen before either accessor
 * runs, since each dereferences its pool pointer.
 */
#include "samples/template_demo/DemoPoolManager.h"

#include "samples/template_demo/DemoCube.h"
#include "template/services/PoolImpl.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoPoolManager::Init() {
  _demoCubePool = std::make_unique<PoolImpl<DemoCube>>(_demoCubePrefab, 0, this);
  _explosionFXPool = std::make_unique<PoolImpl<Engine::ParticleSystem>>(_explosionFXPrefab, 0, this);
}

}  // namespace ZNV::PrototypeTemplate::Demo
