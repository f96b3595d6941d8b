// A character with a ragdoll: animated until neutralised, then physical. FxRoot is where its effects play.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Template::Game::Scripts::Gameplay {

namespace Colliders {
class EnemyMemberCollider;
}

class EnemyEntity : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> GrabTrf;
  Engine::Ref<Engine::RigidBody> RagdollRoot;
  Engine::Ref<Engine::Transform> HeadTransform;
  Engine::Ref<Engine::Transform> FxRoot;

  Engine::Animator* AnimController() const { return _animator.Get(); }
  bool IsDead() const { return _isDead; }

  // Finds the animator and the ragdoll's bodies, colliders and limb markers (inactive ones included).
  virtual void Init();
  // Dead and physical; a non-zero extraForce is given to every body as an impulse.
  virtual void Neutralise(const Engine::Vector3& extraForce);
  void ActiveRagdoll(bool enable);

 private:
  bool _isDead = false;
  Engine::Ref<Engine::Animator> _animator;
  std::vector<Engine::Ref<Engine::RigidBody>> _bodies;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
  std::vector<Engine::Ref<Colliders::EnemyMemberCollider>> _colCatchers;
};

// The kicker's body.
class PlayerEnemy final : public EnemyEntity {};

}  // namespace Template::Game::Scripts::Gameplay
