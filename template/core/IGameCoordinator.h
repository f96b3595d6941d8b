// The single point through which the application start and every level milestone pass.
#pragma once

#include <memory>

#include "template/core/EventKitConfig.h"
#include "template/core/GameCoordinatorTypes.h"

namespace ZNV::PrototypeTemplate {

class IGameCoordinator {
 public:
  virtual ~IGameCoordinator() = default;

  // Raised with every status change (Loading, then Ready at the end of Init); subscribe before Init.
  virtual GameCoordinatorInitializationStatusEvents& OnStatusChanged() = 0;
  // Raised with every level milestone, also when the value does not change.
  virtual GameCoordinatorLifeCycleEvents& OnGameLifeCycleChanged() = 0;
  virtual GameCoordinatorInitializationStatus GetStatus() const = 0;
  virtual GameCoordinatorLifeCycle GetLifeCycle() const = 0;
  // config: the event kit's settings (EventKitConfig::GetPrototypeConfig makes them); starts time tracking,
  // the session ping and the event sender, and sends "application_start".
  virtual void Init(std::shared_ptr<const EventKitConfig> config) = 0;
  // levelId: the level as the game counts it; starts the level's time and sends "start_level".
  virtual void StartLevel(std::int32_t levelId) = 0;
  // report: the level, its score and its result; stops the level's time and sends "end_level" ("win" is
  // false only for a lost level).
  virtual void EndLevel(const GameReport& report) = 0;
  // Pause and resume the level's time.
  virtual void PauseLevel() = 0;
  virtual void ResumeLevel() = 0;
};

}  // namespace ZNV::PrototypeTemplate
