/*
 * Gathers a character's ragdoll parts and hands it from animation to physics. Init fills the lists
 * that ActiveRagdoll and Neutralise walk through, so it must run before them.
 */
#include "game/gameplay/EnemyEntity.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/EnemyMemberCollider.h"

namespace Template::Game::Scripts::Gameplay {

namespace Colliders {

void EnemyMemberCollider::Init(EnemyEntity& entity) {
  _entity = Engine::Ref<EnemyEntity>(entity);
}

}  // namespace Colliders

void EnemyEntity::Init() {
  _animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
  _bodies.clear();
  _colliders.clear();
  _colCatchers.clear();
  Engine::RigidBody* root = RagdollRoot.Get();
  // Without a ragdoll root the lists stay empty, and later ragdoll switches only affect the
  // animator.
  if (root == nullptr) {
    return;
  }
  for (Engine::RigidBody* body : root->GetComponentsInChildren<Engine::RigidBody>(true)) {
    _bodies.emplace_back(body);
  }
  for (Engine::Collider* collider : root->GetComponentsInChildren<Engine::Collider>(true)) {
    _colliders.emplace_back(collider);
  }
  for (Colliders::EnemyMemberCollider* member :
       root->GetComponentsInChildren<Colliders::EnemyMemberCollider>(true)) {
    // Gives each limb its way back to this entity.
    member->Init(*this);
    _colCatchers.emplace_back(member);
  }
}

void EnemyEntity::Neutralise(const Engine::Vector3& extraForce) {
  if (Engine::Animator* animator = _animator.Get()) {
    animator->SetBool("Win", false);
  }
  _isDead = true;
  // Comes before the impulse, since a kinematic body would ignore it. Each body receives the full
  // force, so five bodies get five times extraForce in all.
  ActiveRagdoll(true);
  if (extraForce != Engine::Vector3::Zero()) {
    for (const auto& body : _bodies) {
      if (Engine::RigidBody* b = body.Get()) {
        b->AddForce(extraForce, Engine::ForceMode::Impulse);
      }
    }
  }
}

void EnemyEntity::ActiveRagdoll(bool enable) {
  if (Engine::Animator* animator = _animator.Get()) {
    // An enabled animator would keep overwriting the pose that physics gives the limbs.
    animator->SetEnabled(!enable);
  }
  for (const auto& collider : _colliders) {
    if (Engine::Collider* c = collider.Get()) {
      c->SetEnabled(enable);
    }
  }
  for (const auto& body : _bodies) {
    if (Engine::RigidBody* b = body.Get()) {
      b->SetKinematic(!enable);
      b->SetUseGravity(enable);
    }
  }
}

}  // namespace Template::Game::Scripts::Gameplay
