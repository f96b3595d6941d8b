/*
 * Keeps a list of hidden effect instances for each name and lends them out. Init builds the lists
 * from ParticleModels, PlayParticle moves a free instance into place and shows it, and
 * PoolParticle hides it again when its effect stops. Whether an instance is free is read from its
 * active flag, so callers hand nothing back.
 */
#include "game/managers/ParticleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Template::Game::Scripts::Managers {

void ParticleManager::Init() {
  _activePack.clear();
  for (const PoolParticleInfo& entry : ParticleModels) {
    InitParticlePool(entry.name, entry.count);
  }
  _overrideModels.clear();
}

const PoolParticleInfo* ParticleManager::FindParticle(const std::string& name) const {
  if (!_activePack.empty()) {
    for (const PoolParticleInfo& info : _overrideModels) {
      if (info.name == name) {
        return &info;
      }
    }
  }
  for (const PoolParticleInfo& info : ParticleModels) {
    if (info.name == name) {
      return &info;
    }
  }
  return nullptr;
}

void ParticleManager::InitParticlePool(const std::string& name, int count) {
  const PoolParticleInfo* info = FindParticle(name);
  // An unknown name returns before _pool[name] is touched, so it gets no empty pool here.
  if (info == nullptr) {
    return;
  }
  std::vector<Engine::Ref<PoolParticle>>& list = _pool[name];
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& object = Engine::Instantiate(info->Prefab, Engine::Vector3::Zero(),
                                                     Engine::Quaternion::Identity(), Container.Get());
    PoolParticle* particle = object.GetComponent<PoolParticle>();
    if (particle == nullptr) {
      particle = &object.AddComponent<PoolParticle>();
    }
    particle->Init(Container.Get());
    object.SetActive(false);
    // New instances go to the front, which is why GetParticle can take list.front() right after
    // growing the pool.
    list.insert(list.begin(), Engine::Ref<PoolParticle>(particle));
  }
}

PoolParticle* ParticleManager::GetParticle(const std::string& name) {
  std::vector<Engine::Ref<PoolParticle>>& list = _pool[name];
  // Destroyed entries are dropped first because the loop below dereferences every entry unchecked.
  std::erase_if(
      list, [](const Engine::Ref<PoolParticle>& p) { return p.Get() == nullptr || p->DestroyRequested(); });
  for (const Engine::Ref<PoolParticle>& p : list) {
    if (!p->GetGameObject().ActiveSelf()) {
      return p.Get();
    }
  }
  // The reference `list` stays valid during this call: it names the same map entry that
  // InitParticlePool inserts into, and std::map does not move its elements.
  InitParticlePool(name, 1);
  return list.empty() ? nullptr : list.front().Get();
}

PoolParticle* ParticleManager::PlayParticle(const std::string& name, const Engine::Vector3& position,
                                            const Engine::Quaternion& rotation,
                                            Engine::Transform* container) {
  // Looked up with find because the operator[] in GetParticle would add an empty pool for an
  // unknown name.
  if (_pool.find(name) == _pool.end()) {
    return nullptr;
  }
  PoolParticle* particle = GetParticle(name);
  if (particle == nullptr) {
    return nullptr;
  }
  Engine::Transform& t = particle->GetTransform();
  t.SetPositionAndRotation(position, rotation);
  t.SetParent(container);
  // Activated last, so the instance already has its position and parent when it appears.
  particle->GetGameObject().SetActive(true);
  return particle;
}

void ParticleManager::ClearAll() {
  for (auto& [name, list] : _pool) {
    for (const Engine::Ref<PoolParticle>& p : list) {
      if (PoolParticle* particle = p.Get()) {
        Engine::Destroy(particle->GetGameObject());
      }
    }
  }
  // The names go too, so PlayParticle returns nullptr until Init fills the pools again.
  _pool.clear();
}

const std::vector<Engine::Ref<PoolParticle>>& ParticleManager::Pool(const std::string& name) const {
  // Static, so the reference returned for an unknown name outlives the call.
  static const std::vector<Engine::Ref<PoolParticle>> none;
  const auto found = _pool.find(name);
  return found == _pool.end() ? none : found->second;
}

}  // namespace Template::Game::Scripts::Managers
