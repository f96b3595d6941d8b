// The demo's flow: starts the template and the demo's services when the scene starts, begins a turn once
// the coordinator is ready, and takes each level from its start through the coordinator to its end window
// and on to the next turn. The store is written only when an end window has closed.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "template/core/GameCoordinatorTypes.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoFlowManager final : public Engine::Behaviour {
 public:
  // The prototype key every event of the demo carries as "app_key".
  static constexpr const char* PrototypeKey = "prototype_template";

  // The coordinator's StartLevel with the counter's level; closes the tutorial window.
  void StartLevel();
  // An end window starts closing: nothing to do.
  void EndWindowStartClose() {}
  // The coordinator's EndLevel with a won report; the win window replaces the level window.
  void LevelWon();
  // The win window has closed: level up, save, next turn.
  void LevelWonClosed();
  // The coordinator's EndLevel with a lost report; the lose window replaces the level window.
  void LevelLost();
  // The lose window has closed: the level's progression back to 0, save, next turn.
  void LevelLoseClosed();

 protected:
  // After every component of the scene has been made.
  void Start() override;

 private:
  void Init();
  void GameCoordinatorStatusChanged(GameCoordinatorInitializationStatus status);
  void Reset();
  void EndLevel(GameResultState result);
};

}  // namespace ZNV::PrototypeTemplate::Demo
