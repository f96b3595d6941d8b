/*
 * Ties an effect instance to its pool: Init records the container, and when the effect stops the
 * instance moves back under it and is deactivated, which marks it free for ParticleManager.
 */
#include "game/managers/PoolParticle.h"

#include "engine/core/GameObject.h"

namespace Template::Game::Scripts::Managers {

void PoolParticle::Awake() {
  _particle = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
}

void PoolParticle::Init(Engine::Transform* poolContainer) {
  _particle = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
  _poolContainer = Engine::Ref<Engine::Transform>(poolContainer);
}

void PoolParticle::OnParticleSystemStopped() {
  GetTransform().SetParent(_poolContainer.Get());
  GetGameObject().SetActive(false);
}

}  // namespace Template::Game::Scripts::Managers
