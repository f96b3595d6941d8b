// The coordinator's enumerations, notification signatures and the report of an ended level.
#pragma once

#include <cstdint>

#include "engine/events/Event.h"

namespace ZNV::PrototypeTemplate {

enum class GameCoordinatorInitializationStatus : std::int32_t { Idle = 0, Loading = 1, Ready = 2 };
enum class GameCoordinatorLifeCycle : std::int32_t {
  Idle = 0,
  LevelStarted = 1,
  LevelEnd = 2,
  LevelPaused = 3
};
enum class GameResultState : std::int32_t { Undefined = 0, Win = 1, Lose = 2 };

using GameCoordinatorInitializationStatusEvents = Engine::Event<GameCoordinatorInitializationStatus>;
using GameCoordinatorLifeCycleEvents = Engine::Event<GameCoordinatorLifeCycle>;

// Made by the caller of EndLevel; never changed.
class GameReport {
 public:
  GameReport(std::int32_t levelId, float score, GameResultState result)
      : LevelId(levelId), Score(score), Result(result) {}

  const std::int32_t LevelId;
  // Carried for the caller's use; the coordinator sends it nowhere.
  const float Score;
  const GameResultState Result;
};

}  // namespace ZNV::PrototypeTemplate
