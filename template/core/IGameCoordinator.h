// The single point through which the application start and every level milestone pass.
#pragma once

#include <memory>

#include "template/core/EventKitConfig.h"
#include "template/core/GameCoordinatorTypes.h"

namespace ZNV::PrototypeTemplate {

class IGameCoordinator {
 public:
  virtual ~IGameCoordinator() = default;

  virtual GameCoordinatorInitializationStatusEvents& OnStatusChanged() = 0;
  virtual GameCoordinatorLifeCycleEvents& OnGameLifeCycleChanged() = 0;
  virtual GameCoordinatorInitializationStatus GetStatus() const = 0;
  virtual GameCoordinatorLifeCycle GetLifeCycle() const = 0;
  virtual void Init(std::shared_ptr<const EventKitConfig> config) = 0;
  virtual void StartLevel(std::int32_t levelId) = 0;
  virtual void EndLevel(const GameReport& report) = 0;
  virtual void PauseLevel() = 0;
  virtual void ResumeLevel() = 0;
};

}  // namespace ZNV::PrototypeTemplate
