// A kicker variant with a ragdoll that kicks once.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/IRagdoll.h"

namespace Template::Game::Scripts::Gameplay {

class BallShooter final : public Engine::Behaviour, public IRagdoll {
 public:
  Engine::Ref<Engine::RigidBody> RagdollRoot;
  Engine::Ref<Engine::Animator> AnimController;

  void Init() override;
  void ActiveRagdoll(bool enable) override;
  // The first call triggers the kick; later calls do nothing.
  void StartShoot();
  void ShootShoes() {}

 private:
  bool _done = false;
  std::vector<Engine::Ref<Engine::RigidBody>> _bodies;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
};

// A kicked prop.
class Shoes final : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::RigidBody> Body;
  Engine::Ref<Engine::Collider> Collider;

  void ActiveRagdoll(bool active);
};

}  // namespace Template::Game::Scripts::Gameplay
