/*
 * Turns each request into a record stamped with the current unscaled time. One-shot and continuous
 * haptics share one list, so Played gives them in call order until ClearPlayed empties it.
 */
#include "engine/platform/Haptics.h"

#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

// Keeps a reference, so each later haptic reads the time as it stands then.
Haptics::Haptics(RunModules& modules) : _time(modules.Get<TimeState>()) {}

Haptics& Haptics::Current() {
  return RunModules::Current().Get<Haptics>();
}

void Haptics::Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble) {
  PlayedHaptic played;
  played.Type = type;
  played.DefaultToRegularVibrate = defaultToRegularVibrate;
  played.AllowRumble = allowRumble;
  played.Time = _time.UnscaledTime;
  _played.push_back(played);
}

// DefaultToRegularVibrate keeps its false default here, as this call has no such parameter.
void Haptics::ContinuousHaptic(float intensity, float sharpness, float duration, HapticTypes fallbackType,
                               bool allowRumble, bool threaded, bool fullIntensity) {
  PlayedHaptic played;
  played.Continuous = true;
  played.Type = fallbackType;
  played.Intensity = intensity;
  played.Sharpness = sharpness;
  played.Duration = duration;
  played.AllowRumble = allowRumble;
  played.Threaded = threaded;
  played.FullIntensity = fullIntensity;
  played.Time = _time.UnscaledTime;
  _played.push_back(played);
}

}  // namespace Engine
