// One authored level: a goalkeeper, a goal, a camera, a ball template and its kicks. It makes one ball per
// shoot step, starts the steps one after another (a step heading a group starts all the group's balls
// together), and ends in a win once every step has ended, or in a loss.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Template::Game::Scripts::Feels {
class GameCamera;
}

namespace Template::Game::Scripts::Gameplay {

class Ball;
class Goal;
class Player;
class ShootStep;

class Level final : public Engine::Behaviour {
 public:
  // Delays before the remaining balls go, by end cause.
  static constexpr float AllStepsEndedDelay = 2.5f;
  static constexpr float ConcededDelay = 2.0f;
  static constexpr float BombDelay = 0.0f;

  std::string AmbianceTag;
  Engine::Ref<Gameplay::Player> Player;
  // Its root carries a Ball.
  Engine::Prefab BallPrefab;
  // Conceded balls that lose the level.
  int WinStopCount = 3;
  Engine::Ref<Goal> Cage;
  Engine::Ref<Engine::ParticleSystem> BallBurst;
  // In play order; a nested step comes after its parent.
  std::vector<Engine::Ref<ShootStep>> Shoots;
  Engine::Ref<Engine::Transform> Targets;

  // Makes and arranges the balls, finds the camera, resets the time scale and waits for the first touch.
  void Setup();
  void Begin();
  // The count-down ended: the first step starts.
  void Launch();
  // Starts the next step, or ends the level when none is left.
  bool NextStep();
  // Whether the end of this ball's flight completes its step.
  bool LastBallStep(const Ball& ball);
  // Whether `failCount` conceded balls lose the level.
  bool CheckLoose(int failCount);
  void End(bool win, float delay);

  Ball* GetMultiBallParent(std::int64_t key) const;
  Ball* GetMainBall(std::int64_t key) const;

  bool Started() const { return _levelStarted; }
  bool Winnable() const { return _win; }
  Feels::GameCamera* Camera() const { return _camera.Get(); }
  // Main balls not yet started, in step order.
  const std::vector<Engine::Ref<Ball>>& PendingBalls() const { return _balls; }
  // Every ball made by Setup, in step order.
  const std::vector<Engine::Ref<Ball>>& AllBalls() const { return _allBalls; }

 protected:
  // Hides the aim markers and the win burst and announces the level.
  void Start() override;

 private:
  void StartStep();

  bool _win = true;
  Engine::Ref<Feels::GameCamera> _camera;
  std::vector<Engine::Ref<Ball>> _balls;
  bool _levelStarted = false;
  std::map<std::int64_t, std::vector<Engine::Ref<Ball>>> _multiBalls;
  std::vector<Engine::Ref<Ball>> _allBalls;
};

}  // namespace Template::Game::Scripts::Gameplay
