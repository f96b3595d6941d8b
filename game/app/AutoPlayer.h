// A built-in player that uses the same virtual finger a person's touches come through: it drags a short
// hop to start each level, watches the balls and, when one it can reach is in its catchable phase, drags
// from a touch centre towards where the ball will cross the goal line and releases in time for the
// goalkeeper to meet it there. It means to leave bombs alone, but now and then takes one for a ball and
// dives at it, as a person does; it presses the end windows' buttons.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"

namespace Template::Game::Scripts::Gameplay {
class Ball;
}

namespace Template::Game::Scripts::App {

class AutoPlayer final : public Engine::Behaviour {
 public:
  // Seconds from the start of a drag to its release (the finger rests, moves, rests again).
  static constexpr float DragSeconds = 5.0f / 60.0f;
  // How often a bomb is taken for a ball.
  static constexpr float BombMistakeChance = 0.1f;

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Pressed, Moved };
  void Tap(Engine::Vector2 at);
  // Presses at `from`, moves to `to` two frames later and releases three frames after that.
  void StartDrag(Engine::Vector2 from, Engine::Vector2 to);
  void DriveDrag();
  bool PressEndButton();
  void AimAt(Gameplay::Ball& ball);
  // Whether the player goes for `ball`: every ball, and a bomb it takes for one (judged once per bomb).
  bool GoesFor(Gameplay::Ball& ball);

  Engine::VirtualFinger _finger{7};
  Phase _phase = Phase::Idle;
  int _frames = 0;
  Engine::Vector2 _centre;
  Engine::Vector2 _dragTo;
  Engine::Ref<Gameplay::Ball> _aimed;
  double _nextTapAt = 0.0;
  double _committedUntil = 0.0;
  Engine::Ref<Gameplay::Ball> _judgedBomb;
  bool _fooledByBomb = false;
  // Its own generator, so that the player's mistakes leave the game's random draws as they are.
  Engine::Random _judgement{0x5eedu};
};

}  // namespace Template::Game::Scripts::App
