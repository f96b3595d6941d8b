// Marks a limb of an enemy ragdoll and knows its entity.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Template::Game::Scripts::Gameplay {
class EnemyEntity;
}

namespace Template::Game::Scripts::Gameplay::Colliders {

class EnemyMemberCollider final : public Engine::Behaviour {
 public:
  void Init(EnemyEntity& entity);
  EnemyEntity* Entity() const { return _entity.Get(); }
  bool Active() const { return _active; }

 private:
  bool _active = true;
  Engine::Ref<EnemyEntity> _entity;
};

}  // namespace Template::Game::Scripts::Gameplay::Colliders
