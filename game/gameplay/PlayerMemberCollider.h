// A limb of the goalkeeper's ragdoll: a hard enough contact with a listed layer plays a "Contact" effect.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"

namespace Template::Game::Scripts::Gameplay::Colliders {

class PlayerMemberCollider final : public Engine::Behaviour {
 public:
  float ImpactMinForce = 2.0f;
  Engine::LayerMask ImpactLayer = Engine::LayerMask::Everything();

  int Contacts() const { return _contacts; }

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  int _contacts = 0;
};

}  // namespace Template::Game::Scripts::Gameplay::Colliders
