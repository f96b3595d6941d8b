// The haptics back end: typed one-shot haptics and continuous haptics. Nothing vibrates on a desktop;
// every played haptic is recorded with its parameters and the unscaled time at which it played.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine {

class RunModules;
struct TimeState;

enum class HapticTypes : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

struct PlayedHaptic {
  bool Continuous = false;
  // The type of a one-shot haptic; the fallback type of a continuous one.
  HapticTypes Type = HapticTypes::None;
  float Intensity = 0.0f;
  float Sharpness = 0.0f;
  float Duration = 0.0f;
  bool DefaultToRegularVibrate = false;
  bool AllowRumble = false;
  bool Threaded = false;
  bool FullIntensity = false;
  // Unscaled seconds since the start of the run.
  double Time = 0.0;
};

class Haptics final : public RuntimeModule {
 public:
  explicit Haptics(RunModules& modules);
  // The running engine's back end.
  static Haptics& Current();

  void Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble);
  void ContinuousHaptic(float intensity, float sharpness, float duration, HapticTypes fallbackType,
                        bool allowRumble, bool threaded, bool fullIntensity);

  const std::vector<PlayedHaptic>& Played() const { return _played; }
  void ClearPlayed() { _played.clear(); }

 private:
  const TimeState& _time;
  std::vector<PlayedHaptic> _played;
};

}  // namespace Engine
