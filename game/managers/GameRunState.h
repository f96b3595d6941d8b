// What the game keeps for the whole run rather than per object: whether the game graph was initialised and
// whether the next touch is the first of its level. It belongs to the running engine, so every run starts
// afresh.
#pragma once

#include "engine/app/Runtime.h"
#include "engine/run/RuntimeModule.h"

namespace Template::Game::Scripts::Managers {

class GameRunState final : public Engine::RuntimeModule {
 public:
  explicit GameRunState(Engine::Runtime& runtime) { (void)runtime; }
  static GameRunState& Current() { return Engine::Runtime::Current().Module<GameRunState>(); }

  bool InitDone = false;
  bool FirstTouch = true;
};

}  // namespace Template::Game::Scripts::Managers
