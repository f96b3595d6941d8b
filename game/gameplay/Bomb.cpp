/*
 * Puts out the bomb's fuse by deactivating the particle object; without one nothing happens.
 */
#include "game/gameplay/Bomb.h"

#include "engine/core/GameObject.h"

namespace Template::Game::Scripts::Gameplay {

void Bomb::Disable() {
  if (Engine::ParticleSystem* fuse = FuseParticle.Get()) {
    fuse->GetGameObject().SetActive(false);
  }
}

}  // namespace Template::Game::Scripts::Gameplay
