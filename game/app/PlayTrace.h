// Prints a line for each moment of play with the frame it happened in: kicks, saves, conceded balls,
// bomb blasts and level ends ("play: frame 312 kick"). A development aid (--trace-play), and what the
// sound test lines its recording up with.
#pragma once

#include <iosfwd>

#include "engine/core/Behaviour.h"
#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::App {

class PlayTrace final : public Engine::Behaviour {
 public:
  explicit PlayTrace(std::ostream& out) : _out(&out) {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Line(const char* what);
  void OnKick(const Essentials::OnBallShoot& e);
  void OnBallEnd(const Essentials::OnBallStop& e);
  void OnBlast(const Essentials::OnBombBlast& e);
  void OnEnd(const Essentials::OnEndLevel& e);

  std::ostream* _out;
};

}  // namespace Template::Game::Scripts::App
