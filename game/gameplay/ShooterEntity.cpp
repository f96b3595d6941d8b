/*
 * Links the kicker's animation to its ball. StartKick only fires the trigger; the ball is kicked
 * later, when the animation raises the event that Awake bound to OnEndKick. Without an animator
 * neither step happens.
 */
#include "game/gameplay/ShooterEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/gameplay/Ball.h"
#include "game/managers/GameGraph.h"
#include "game/managers/ParticleManager.h"

namespace Template::Game::Scripts::Gameplay {

void ShooterEntity::Awake() {
  _animController = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
  if (Engine::Animator* animator = _animController.Get()) {
    // The strings must match the event names in the kick animation, or the ball would not be
    // released.
    animator->BindEvent(*this, "OnEndKick", [this] { OnEndKick(); });
    animator->BindEvent(*this, "AfterKick", [this] { AfterKick(); });
  }
}

void ShooterEntity::StartKick() {
  if (Engine::Animator* animator = _animController.Get()) {
    animator->SetTrigger("Strike");
  }
}

// Ball must be assigned before the animation reaches this event, as it is used without a check.
void ShooterEntity::OnEndKick() {
  Gameplay::Ball& ball = *Ball;
  Managers::GameGraph::ParticlesManager().PlayParticle("SoftHit", ball.GetTransform().Position(),
                                                       Engine::Quaternion::Identity(), nullptr);
  ball.OnKick();
}

void ShooterEntity::Hide() {
  if (PlayerEnemy* entity = Entity.Get(); entity != nullptr && entity->FxRoot) {
    // The effect position is read before the kicker is destroyed below.
    Managers::GameGraph::ParticlesManager().PlayParticle("Spawn", entity->FxRoot->Position(),
                                                         Engine::Quaternion::Identity(), nullptr);
  }
  Engine::Destroy(GetGameObject());
}

}  // namespace Template::Game::Scripts::Gameplay
