/*
 * Counts collisions of one limb and plays an effect at the first contact point of those that pass
 * the speed and layer tests.
 */
#include "game/gameplay/PlayerMemberCollider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/managers/GameGraph.h"
#include "game/managers/ParticleManager.h"

namespace Template::Game::Scripts::Gameplay::Colliders {

void PlayerMemberCollider::OnCollisionEnter(const Engine::Collision& collision) {
  // Counted before the filters, so Contacts also includes soft hits and unlisted layers.
  ++_contacts;
  const Engine::GameObject* other = collision.GetGameObject();
  // The speed must exceed the limit: exactly 2.0 at the default plays nothing. The contact count
  // is checked because GetContact(0) needs an entry.
  if (other == nullptr || collision.RelativeVelocity().Magnitude() <= ImpactMinForce ||
      !ImpactLayer.Contains(other->Layer()) || collision.ContactCount() == 0) {
    return;
  }
  Managers::GameGraph::ParticlesManager().PlayParticle("Contact", collision.GetContact(0).Point,
                                                       Engine::Quaternion::Identity(), nullptr);
}

}  // namespace Template::Game::Scripts::Gameplay::Colliders
