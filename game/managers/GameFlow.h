// The game's entry: when the engine starts it, it starts the template services, the game graph with the
// first level, and last the coordinator with the event-kit configuration.
#pragma once

#include "engine/core/Behaviour.h"
#include "template/core/GameCoordinatorTypes.h"

namespace Template::Game::Scripts::Managers {

class GameFlow final : public Engine::Behaviour {
 public:
  void Init();
  void GameCoordinatorStatusChanged(ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus status) {
    (void)status;
  }

 protected:
  void Start() override { Init(); }
};

}  // namespace Template::Game::Scripts::Managers
