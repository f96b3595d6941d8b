// Durations for the analytics events: total application time and total played time over all runs, and
// the time of the current level. Seconds, 32-bit floats.
#pragma once

namespace ZNV::PrototypeTemplate {

class IProtoTimeManager {
 public:
  virtual ~IProtoTimeManager() = default;

  virtual float TotalAppTime() const = 0;
  virtual float TotalPlayedTime() const = 0;
  virtual float LevelTime() const = 0;
  virtual void StartTrackingAppTime() = 0;
  virtual void StartTrackingLevelTime() = 0;
  virtual void StopTrackingLevelTime() = 0;
  virtual void PauseTrackingLevelTime() = 0;
  virtual void ResumeTrackingLevelTime() = 0;
};

}  // namespace ZNV::PrototypeTemplate
