// A built-in player that uses the same virtual finger a person's touches come through: it taps to start
// each level, watches the balls and, when one it can reach is in its catchable phase, drags from a touch
// centre towards where the ball will cross the goal line and releases in time for the goalkeeper to meet
// it there; it leaves bombs alone and presses the end windows' buttons.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace Template::Game::Scripts::Gameplay {
class Ball;
}

namespace Template::Game::Scripts::App {

class AutoPlayer final : public Engine::Behaviour {
 public:
  // Seconds from the start of a drag to its release (the finger rests, moves, rests again).
  static constexpr float DragSeconds = 5.0f / 60.0f;

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Pressed, Moved };
  void Tap(Engine::Vector2 at);
  void DriveDrag();
  bool PressEndButton();
  void AimAt(Gameplay::Ball& ball);

  Engine::VirtualFinger _finger{7};
  Phase _phase = Phase::Idle;
  int _frames = 0;
  Engine::Vector2 _centre;
  Engine::Vector2 _dragTo;
  Engine::Ref<Gameplay::Ball> _aimed;
  double _nextTapAt = 0.0;
  double _committedUntil = 0.0;
};

}  // namespace Template::Game::Scripts::App
