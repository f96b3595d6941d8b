/*
 * Adds each frame's duration to three float counters, gated by two flags, and puts the two totals
 * in the store at level milestones. The constructor loads the totals and starts a routine that
 * calls AddTime once per frame; the tracking methods flip the flags, and no time counts until one
 * is set.
 */
#include "template/core/ProtoTimeManagerImpl.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/core/StoredValues.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Utils::Precondition;

ProtoTimeManagerImpl::ProtoTimeManagerImpl(Engine::Behaviour* mono) {
  Precondition::CheckNotNull(mono);
  _eventKitDataManager = std::make_unique<DataManagerImpl>(ProtoTimeDataFileName);
  _totalAppTime = StoredValues::Float(_eventKitDataManager.get(), TotalAppTimeKey);
  _totalPlayedTime = StoredValues::Float(_eventKitDataManager.get(), TotalPlayedTimeKey);
  mono->StartRoutine(Count(Engine::Ref<ProtoTimeManagerImpl>(this)));
}

Engine::Routine ProtoTimeManagerImpl::Count(Engine::Ref<ProtoTimeManagerImpl> self) {
  // The wait comes first, so the frame in which the routine starts adds nothing.
  co_await Engine::NextFrame();
  // The reference is looked up again after each wait, since the manager may be gone by then; the
  // loop then ends.
  while (ProtoTimeManagerImpl* manager = self.Get()) {
    manager->AddTime(Engine::Time::UnscaledDeltaTime());
    co_await Engine::NextFrame();
  }
}

void ProtoTimeManagerImpl::AddTime(float delta) {
  if (_trackAppTime) {
    _totalAppTime += delta;
  }
  // With both flags set, a 0.5 s frame raises all three counters by 0.5.
  if (_trackLevel) {
    _levelTime += delta;
    _totalPlayedTime += delta;
  }
}

void ProtoTimeManagerImpl::StartTrackingAppTime() {
  _trackAppTime = true;
}

void ProtoTimeManagerImpl::StartTrackingLevelTime() {
  _trackLevel = true;
  _levelTime = 0.0f;
  Save();
}

void ProtoTimeManagerImpl::StopTrackingLevelTime() {
  _trackLevel = false;
  Save();
}

void ProtoTimeManagerImpl::PauseTrackingLevelTime() {
  _trackLevel = false;
  Save();
}

void ProtoTimeManagerImpl::ResumeTrackingLevelTime() {
  _trackLevel = true;
}

void ProtoTimeManagerImpl::Save() {
  _eventKitDataManager->SetData(TotalAppTimeKey, _totalAppTime);
  _eventKitDataManager->SetData(TotalPlayedTimeKey, _totalPlayedTime);
  try {
    _eventKitDataManager->SaveData();
  } catch (const Engine::FileError& e) {
    // Totals that cannot be kept must not stop the level that is being timed.
    Engine::Log::Error(std::string("The play times are kept for this run only: ") + e.what());
  }
}

}  // namespace ZNV::PrototypeTemplate
