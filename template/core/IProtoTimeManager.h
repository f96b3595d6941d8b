// Durations for the analytics events: total application time and total played time over all runs, and
// the time of the current level. Seconds, 32-bit floats.
#pragma once

namespace ZNV::PrototypeTemplate {

class IProtoTimeManager {
 public:
  virtual ~IProtoTimeManager() = default;

  // Seconds the application ran, over all runs.
  virtual float TotalAppTime() const = 0;
  // Seconds spent inside levels, over all runs.
  virtual float TotalPlayedTime() const = 0;
  // Seconds of the current (or last) level.
  virtual float LevelTime() const = 0;
  virtual void StartTrackingAppTime() = 0;
  // The level time restarts from 0 and counts until stopped or paused.
  virtual void StartTrackingLevelTime() = 0;
  virtual void StopTrackingLevelTime() = 0;
  virtual void PauseTrackingLevelTime() = 0;
  virtual void ResumeTrackingLevelTime() = 0;
};

}  // namespace ZNV::PrototypeTemplate
