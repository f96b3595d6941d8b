// Starts the SDKs, time tracking, the session ping and the event sender, reports its status and the level
// life cycle, and turns every level milestone into an event for the event server and a progression
// event for the analytics SDK. Level operations do their steps whatever the current state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AnalyticsSdk.h"
#include "kits/event_kit/IEventSender.h"
#include "template/core/IGameCoordinator.h"
#include "template/core/IProtoTimeManager.h"
#include "template/core/Logger.h"
#include "template/core/Session.h"

namespace ZNV::PrototypeTemplate {

class GameCoordinatorImpl final : public IGameCoordinator {
 public:
  using EventSenderFactory = std::function<std::unique_ptr<Kit::EventKit::IEventSender>(
      Engine::Behaviour& mono, const Kit::BaseKit::Devices::DeviceManager& deviceManager)>;

  static const LoggerSettings LogSettings;

  // The event kit's sender.
  GameCoordinatorImpl();
  // A coordinator that makes its sender with `makeEventSender`.
  explicit GameCoordinatorImpl(EventSenderFactory makeEventSender);

  GameCoordinatorInitializationStatusEvents& OnStatusChanged() override { return _onStatusChanged; }
  GameCoordinatorLifeCycleEvents& OnGameLifeCycleChanged() override { return _onGameLifeCycleChanged; }
  GameCoordinatorInitializationStatus GetStatus() const override {
    return _gameCoordinatorInitializationStatus;
  }
  GameCoordinatorLifeCycle GetLifeCycle() const override { return _gameCoordinatorLifeCycle; }

  // Status Loading, then every service, "application_start", status Ready. An error on the way leaves Init
  // with the status at Loading. A null configuration fails with PreconditionException ("Object is null");
  // a second call fails with std::logic_error.
  void Init(std::shared_ptr<const EventKitConfig> config) override;
  void StartLevel(std::int32_t levelId) override;
  void EndLevel(const GameReport& report) override;
  void PauseLevel() override;
  void ResumeLevel() override;

  // "Level_" and the level id with at least five digits: Level_00007, Level_123456.
  static std::string ProgressionName(std::int32_t levelId);
  // Undefined, Complete and Fail for Undefined, Win and Lose; nothing for any other value.
  static std::optional<Engine::ProgressionStatus> ProgressionStatusOf(GameResultState result);

 private:
  void SetStatus(GameCoordinatorInitializationStatus status);
  void SetLifeCycle(GameCoordinatorLifeCycle lifeCycle);
  IProtoTimeManager& TimeManager() const;
  void Send(const std::string& eventName, const std::string& payload, const std::string& logLine);

  EventSenderFactory _makeEventSender;
  GameCoordinatorInitializationStatusEvents _onStatusChanged;
  GameCoordinatorLifeCycleEvents _onGameLifeCycleChanged;
  GameCoordinatorInitializationStatus _gameCoordinatorInitializationStatus =
      GameCoordinatorInitializationStatus::Idle;
  GameCoordinatorLifeCycle _gameCoordinatorLifeCycle = GameCoordinatorLifeCycle::Idle;
  std::shared_ptr<const EventKitConfig> _config;
  std::unique_ptr<IProtoTimeManager> _protoTimeManager;
  std::unique_ptr<Session> _session;
  std::unique_ptr<Kit::EventKit::IEventSender> _eventSender;
};

}  // namespace ZNV::PrototypeTemplate
