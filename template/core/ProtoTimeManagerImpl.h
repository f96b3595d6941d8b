// Counts time once per frame on the unscaled frame duration, in 32-bit float arithmetic. The two totals
// persist in the store "protoTimeManager_data", written at level milestones only (never per frame, never
// at exit: time after the last save of a run is lost).
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/LifeToken.h"
#include "engine/routines/Routine.h"
#include "template/core/DataManagerImpl.h"
#include "template/core/IProtoTimeManager.h"

namespace ZNV::PrototypeTemplate {

class ProtoTimeManagerImpl final : public IProtoTimeManager {
 public:
  static constexpr const char* ProtoTimeDataFileName = "protoTimeManager_data";
  static constexpr const char* TotalAppTimeKey = "total_app_time";
  static constexpr const char* TotalPlayedTimeKey = "total_played_time";

  // Loads the saved totals and starts counting on `mono`. Throws PreconditionException for a null `mono`,
  // std::invalid_argument for a stored total that is not a number.
  explicit ProtoTimeManagerImpl(Engine::Behaviour* mono);
  ProtoTimeManagerImpl(const ProtoTimeManagerImpl&) = delete;
  ProtoTimeManagerImpl& operator=(const ProtoTimeManagerImpl&) = delete;

  float TotalAppTime() const override { return _totalAppTime; }
  float TotalPlayedTime() const override { return _totalPlayedTime; }
  float LevelTime() const override { return _levelTime; }

  // App-time tracking, once on, stays on.
  void StartTrackingAppTime() override;
  // Level time from 0; saves.
  void StartTrackingLevelTime() override;
  // Saves; the level time is kept.
  void StopTrackingLevelTime() override;
  void PauseTrackingLevelTime() override;
  // Continues the level time; does not save.
  void ResumeTrackingLevelTime() override;

  // Lets the counting routine end once the manager is gone.
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return _life.Life(); }

 private:
  static Engine::Routine Count(Engine::Ref<ProtoTimeManagerImpl> self);
  void AddTime(float delta);
  void Save();

  std::unique_ptr<IDataManager> _eventKitDataManager;
  float _totalAppTime = 0.0f;
  float _totalPlayedTime = 0.0f;
  float _levelTime = 0.0f;
  bool _trackAppTime = false;
  bool _trackLevel = false;
  Engine::LifeToken _life;
};

}  // namespace ZNV::PrototypeTemplate
