// The kicker of one ball: it stands behind the ball, kicks it on the "Strike" trigger and vanishes when
// the ball's flight ends. Its kick animation calls OnEndKick when the foot meets the ball.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/EnemyEntity.h"

namespace Template::Game::Scripts::Gameplay {

class Ball;

class ShooterEntity final : public Engine::Behaviour {
 public:
  Engine::Ref<Gameplay::Ball> Ball;
  Engine::Ref<PlayerEnemy> Entity;

  void StartKick();
  // Animation events of the kick.
  void OnEndKick();
  void AfterKick() {}
  // A "Spawn" effect where the kicker stood, and the kicker is destroyed.
  void Hide();

  Engine::Animator* AnimController() const { return _animController.Get(); }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Animator> _animController;
};

}  // namespace Template::Game::Scripts::Gameplay
