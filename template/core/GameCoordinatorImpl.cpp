/*
 * Drives the services behind the application start and the level milestones. Init has to run
 * first: it stores the configuration, starts the SDKs, the clocks, the ping and the sender, and
 * reports the start. Each level operation then fetches the time manager through a guard, announces
 * the new life cycle and changes the level clock. StartLevel and EndLevel go on to read the
 * durations, pass an event to Send and add a progression event, while pausing and resuming are
 * just logged.
 */
#include "template/core/GameCoordinatorImpl.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/SocialSdk.h"
#include "engine/serialization/JsonWriter.h"
#include "kits/base_kit/utils/Precondition.h"
#include "kits/event_kit/EventSender.h"
#include "template/core/ProtoTimeManagerImpl.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::RuntimeType;
using Kit::BaseKit::Utils::Precondition;

const LoggerSettings GameCoordinatorImpl::LogSettings{"GameCoordinator",
                                                      Engine::Color::FromBytes(255, 147, 55, 255)};

namespace {

// The default text form of a logged value: floats in their shortest form, booleans as True/False.
std::string Text(float value) {
  return fmt::format("{}", value);
}
std::string Text(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// The factory runs inside Init, once the configuration supplies the host and the device manager,
// so constructing a coordinator makes no sender yet.
GameCoordinatorImpl::GameCoordinatorImpl()
    : GameCoordinatorImpl(
          [](Engine::Behaviour& mono, const Kit::BaseKit::Devices::DeviceManager& deviceManager) {
            return std::make_unique<Kit::EventKit::EventSender>(mono, deviceManager);
          }) {}

GameCoordinatorImpl::GameCoordinatorImpl(EventSenderFactory makeEventSender)
    : _makeEventSender(std::move(makeEventSender)) {
  // An empty std::function is refused here rather than failing later, halfway through Init.
  Precondition::CheckNotNull(_makeEventSender);
}

void GameCoordinatorImpl::SetStatus(GameCoordinatorInitializationStatus status) {
  // Stored before the event is raised, so a handler that calls GetStatus sees the new value.
  _gameCoordinatorInitializationStatus = status;
  _onStatusChanged.Raise(status);
}

void GameCoordinatorImpl::SetLifeCycle(GameCoordinatorLifeCycle lifeCycle) {
  _gameCoordinatorLifeCycle = lifeCycle;
  _onGameLifeCycleChanged.Raise(lifeCycle);
}

IProtoTimeManager& GameCoordinatorImpl::TimeManager() const {
  // Init makes the sender after the time manager, so testing both also catches a call made while
  // Init is between the two, or after it failed there. Callers may therefore use _eventSender
  // without a test of their own.
  if (_protoTimeManager == nullptr || _eventSender == nullptr) {
    throw std::logic_error("The game coordinator is not initialised: call Init first");
  }
  return *_protoTimeManager;
}

void GameCoordinatorImpl::Init(std::shared_ptr<const EventKitConfig> config) {
  Precondition::CheckNotNull(config);
  // The stored configuration doubles as the mark of a first call. It is set before any service
  // starts, so a second call is refused even when the first one threw on the way, or when a status
  // handler calls Init again.
  if (_config != nullptr) {
    throw std::logic_error("The game coordinator is already initialised");
  }
  _config = std::move(config);
  // Handlers of Loading run before the time manager exists; a level operation called from one
  // throws std::logic_error.
  SetStatus(GameCoordinatorInitializationStatus::Loading);

  Engine::SocialSdk::Current().Initialize();
  Engine::AnalyticsSdk::Current().Initialize();

  Engine::Behaviour* mono = _config->Mono();
  const Kit::BaseKit::Devices::DeviceManager& deviceManager = _config->DeviceManager();
  _protoTimeManager = std::make_unique<ProtoTimeManagerImpl>(mono);
  // Tracking starts ahead of the other services because the totals are read further down for
  // "application_start".
  _protoTimeManager->StartTrackingAppTime();

  _session = std::make_unique<Session>(mono, &deviceManager);
  _session->StartPing();

  Precondition::CheckNotNull(mono);
  _eventSender = _makeEventSender(*mono, deviceManager);
  Precondition::CheckNotNull(_eventSender);
  // The sender gets its keys and endpoint here, ahead of the first Send below.
  _eventSender->Initialize(_config->InstallationIdProvider(), _config->Prod(), _config->WwConfig(),
                           _config->AttributionDevKey(), _config->EventURL(), _config->XAppKey(),
                           _config->IosAppId());
  // Tracking transparency is Apple's consent scheme for iOS, so other runtimes skip it.
  if (deviceManager.GetRuntimeType() == RuntimeType::Ios) {
    _eventSender->EnableTrackingTransparency(true);
  }

  // Read once into locals so that the payload and the log line carry the same figures.
  const float totalAppTime = _protoTimeManager->TotalAppTime();
  const float totalPlayedTime = _protoTimeManager->TotalPlayedTime();
  Engine::JsonWriter payload;
  payload.BeginObject()
      .Member("app_key", _config->PrototypeKey())
      .Member("total_app_time", totalAppTime)
      .Member("total_played_time", totalPlayedTime)
      .EndObject();
  Send("application_start", payload.Text(),
       "application_start = app_key : " + _config->PrototypeKey() + ", " +
           "total_app_time : " + Text(totalAppTime) + ", " + "total_played_time : " + Text(totalPlayedTime));

  // Raised last, so a handler of Ready can call StartLevel at once and its event follows
  // "application_start".
  SetStatus(GameCoordinatorInitializationStatus::Ready);
}

void GameCoordinatorImpl::StartLevel(std::int32_t levelId) {
  // Fetched before the life cycle changes: a call ahead of Init throws without altering the state
  // or notifying anyone.
  IProtoTimeManager& time = TimeManager();
  SetLifeCycle(GameCoordinatorLifeCycle::LevelStarted);
  time.StartTrackingLevelTime();

  const float totalAppTime = time.TotalAppTime();
  const float totalPlayedTime = time.TotalPlayedTime();
  Engine::JsonWriter payload;
  payload.BeginObject()
      .Member("app_key", _config->PrototypeKey())
      .Member("levelId", levelId)
      .Member("total_app_time", totalAppTime)
      .Member("total_played_time", totalPlayedTime)
      .EndObject();
  Send("start_level", payload.Text(),
       "start_level = app_key : " + _config->PrototypeKey() + ", " + "levelId : " + std::to_string(levelId) +
           ", " + "total_app_time : " + Text(totalAppTime) + ", " +
           "total_played_time : " + Text(totalPlayedTime));

  // EndLevel builds the same name from the same id, so the start and the outcome of level 7 both
  // go under Level_00007.
  Engine::AnalyticsSdk::Current().AddProgressionEvent(Engine::ProgressionStatus::Start,
                                                      ProgressionName(levelId));
}

void GameCoordinatorImpl::EndLevel(const GameReport& report) {
  IProtoTimeManager& time = TimeManager();
  SetLifeCycle(GameCoordinatorLifeCycle::LevelEnd);
  // Stopped before the durations are read, so that "level_time" is the level's final figure.
  time.StopTrackingLevelTime();

  // An Undefined result is sent as a win here, while the analytics SDK below receives it as
  // Undefined.
  const bool win = report.Result != GameResultState::Lose;
  const float totalAppTime = time.TotalAppTime();
  const float totalPlayedTime = time.TotalPlayedTime();
  const float levelTime = time.LevelTime();
  Engine::JsonWriter payload;
  payload.BeginObject()
      .Member("app_key", _config->PrototypeKey())
      .Member("levelId", report.LevelId)
      .Member("win", win)
      .Member("total_app_time", totalAppTime)
      .Member("total_played_time", totalPlayedTime)
      .Member("level_time", levelTime)
      .EndObject();
  Send("end_level", payload.Text(),
       "end_level = app_key : " + _config->PrototypeKey() + ", " +
           "levelId : " + std::to_string(report.LevelId) + ", " + "win : " + Text(win) + ", " +
           "total_app_time : " + Text(totalAppTime) + ", " + "total_played_time : " + Text(totalPlayedTime) +
           ", " + "total_level_time : " + Text(levelTime));

  // A result outside the enumerators adds no progression event, although "end_level" has already
  // been sent.
  if (const auto status = ProgressionStatusOf(report.Result)) {
    Engine::AnalyticsSdk::Current().AddProgressionEvent(*status, ProgressionName(report.LevelId));
  }
}

void GameCoordinatorImpl::PauseLevel() {
  IProtoTimeManager& time = TimeManager();
  SetLifeCycle(GameCoordinatorLifeCycle::LevelPaused);
  time.PauseTrackingLevelTime();
  Logger::Log("pause_level", LogLevel::Verbose, &LogSettings);
}

void GameCoordinatorImpl::ResumeLevel() {
  IProtoTimeManager& time = TimeManager();
  // Resuming reports LevelStarted again, so listeners cannot tell it from a new level by the value
  // alone.
  SetLifeCycle(GameCoordinatorLifeCycle::LevelStarted);
  time.ResumeTrackingLevelTime();
  Logger::Log("resume_level", LogLevel::Verbose, &LogSettings);
}

void GameCoordinatorImpl::Send(const std::string& eventName, const std::string& payload,
                               const std::string& logLine) {
  // The payload is the JSON for the server; the log line is a separate readable text, so a new
  // field has to be added to both by the caller.
  _eventSender->SendEvent(eventName, payload);
  Logger::Log(logLine, LogLevel::Verbose, &LogSettings);
}

std::string GameCoordinatorImpl::ProgressionName(std::int32_t levelId) {
  // The sign goes before the zeros, as a custom "00000" number format writes it.
  const std::int64_t id = levelId;
  // The id is widened to 64 bits first because the magnitude of the smallest 32-bit id,
  // 2147483648, does not fit in 32. An id of -7 gives Level_-00007.
  return fmt::format("Level_{}{:05}", id < 0 ? "-" : "", std::llabs(id));
}

std::optional<Engine::ProgressionStatus> GameCoordinatorImpl::ProgressionStatusOf(GameResultState result) {
  switch (result) {
    case GameResultState::Undefined:
      return Engine::ProgressionStatus::Undefined;
    case GameResultState::Win:
      return Engine::ProgressionStatus::Complete;
    case GameResultState::Lose:
      return Engine::ProgressionStatus::Fail;
  }
  // An integer cast to the enumeration, such as 7, matches no case and ends here.
  return std::nullopt;
}

}  // namespace ZNV::PrototypeTemplate
