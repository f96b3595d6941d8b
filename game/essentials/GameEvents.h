// The payloads the game's components exchange over their event channels.
#pragma once

#include "engine/math/Vector3.h"
#include "game/essentials/GameEvent.h"

namespace Template::Game::Scripts::Essentials {

// An object of type T has started and is ready to be set up.
template <typename T>
class OnLoad final : public GameEventPayload {
 public:
  explicit OnLoad(T& obj) : Obj(&obj) {}
  T* Obj;
};

// The level has ended; balls still in the scene disappear over DepawnDelay seconds.
class OnEndLevel final : public GameEventPayload {
 public:
  explicit OnEndLevel(bool win) : Win(win) {}
  bool Win;
  float DepawnDelay = 0.0f;
};

// A ball's flight ended: Stop is true when the goalkeeper stopped it, false when it was conceded.
class OnBallStop final : public GameEventPayload {
 public:
  explicit OnBallStop(bool state) : Stop(state) {}
  bool Stop;
  // Where the ball was when it ended.
  Engine::Vector3 Position;
};

// A kick left the foot at this flight time.
class OnBallShoot final : public GameEventPayload {
 public:
  explicit OnBallShoot(float internTime) : InternTime(internTime) {}
  float InternTime;
};

// A bomb touched the goalkeeper and exploded here.
class OnBombBlast final : public GameEventPayload {
 public:
  explicit OnBombBlast(const Engine::Vector3& position) : Position(position) {}
  Engine::Vector3 Position;
};

// The start countdown shows Number (0 is the go).
class OnCountdown final : public GameEventPayload {
 public:
  explicit OnCountdown(int number) : Number(number) {}
  int Number;
};

}  // namespace Template::Game::Scripts::Essentials
