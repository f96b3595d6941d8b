// Named one-shot effects played from pools of instances made at start-up; an instance returns to its
// pool by itself when its effect stops, and a pool grows by one only when all its instances are busy.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/managers/PoolParticle.h"

namespace Template::Game::Scripts::Managers {

struct PoolParticleInfo {
  std::string name;
  int count = 0;
  // Its root carries a PoolParticle and the effect.
  Engine::Prefab Prefab;
};

class ParticleManager final : public Engine::Behaviour {
 public:
  // Parent of the idle instances.
  Engine::Ref<Engine::Transform> Container;
  std::vector<PoolParticleInfo> ParticleModels;

  // Fills the pools with the counts of ParticleModels.
  void Init();
  // Places an idle (or, with none idle, a new) instance of `name`, parents it to `container` (nullptr:
  // the scene root) and shows it; nullptr for a name without a pool.
  PoolParticle* PlayParticle(const std::string& name, const Engine::Vector3& position,
                             const Engine::Quaternion& rotation, Engine::Transform* container);
  // Destroys every pooled instance.
  void ClearAll();

  // The pooled instances of `name`, in pool order.
  const std::vector<Engine::Ref<PoolParticle>>& Pool(const std::string& name) const;

 private:
  void InitParticlePool(const std::string& name, int count);
  const PoolParticleInfo* FindParticle(const std::string& name) const;
  PoolParticle* GetParticle(const std::string& name);

  std::string _activePack;
  std::map<std::string, std::vector<Engine::Ref<PoolParticle>>> _pool;
  std::vector<PoolParticleInfo> _overrideModels;
};

}  // namespace Template::Game::Scripts::Managers
