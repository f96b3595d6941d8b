// Counts the levels won and lost in a run and, when asked, prints one line at its end: levels won, levels
// lost and the real level reached.
#pragma once

#include <iosfwd>

#include "engine/core/Behaviour.h"
#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::App {

class RunSummary final : public Engine::Behaviour {
 public:
  explicit RunSummary(std::ostream* out) : _out(out) {}

  int Won() const { return _won; }
  int Lost() const { return _lost; }

 protected:
  void Awake() override;
  void OnApplicationQuit() override;

 private:
  void OnEnd(const Essentials::OnEndLevel& e);

  std::ostream* _out;
  int _won = 0;
  int _lost = 0;
};

}  // namespace Template::Game::Scripts::App
