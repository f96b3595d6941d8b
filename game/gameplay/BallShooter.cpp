/*
 * Switches a kicker's ragdoll physics on and off and fires its kick once. Init collects the
 * ragdoll's parts and must run before ActiveRagdoll, which otherwise has nothing to switch.
 */
#include "game/gameplay/BallShooter.h"

#include "engine/core/GameObject.h"

namespace Template::Game::Scripts::Gameplay {

void BallShooter::Init() {
  _bodies.clear();
  _colliders.clear();
  if (Engine::RigidBody* root = RagdollRoot.Get()) {
    for (Engine::RigidBody* body : root->GetComponentsInChildren<Engine::RigidBody>(true)) {
      _bodies.emplace_back(body);
    }
    for (Engine::Collider* collider : root->GetComponentsInChildren<Engine::Collider>(true)) {
      _colliders.emplace_back(collider);
    }
  }
  // The parts start kinematic with their colliders off, so physics leaves them alone until the
  // ragdoll is wanted.
  ActiveRagdoll(false);
}

void BallShooter::ActiveRagdoll(bool enable) {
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

void BallShooter::StartShoot() {
  if (_done) {
    return;
  }
  if (Engine::Animator* animator = AnimController.Get()) {
    animator->SetTrigger("Strike");
  }
  // Also set when there is no animator, so the single try is used up either way.
  _done = true;
}

void Shoes::ActiveRagdoll(bool active) {
  if (Engine::RigidBody* body = Body.Get()) {
    body->SetUseGravity(active);
    body->SetKinematic(!active);
  }
  if (Engine::Collider* collider = Collider.Get()) {
    collider->SetEnabled(active);
  }
}

}  // namespace Template::Game::Scripts::Gameplay
