#include "engine/platform/Haptics.h"

#include "engine/app/Runtime.h"

namespace Engine {

Haptics::Haptics(Runtime& runtime) : _runtime(runtime) {}

Haptics& Haptics::Current() {
  return Runtime::Current().Module<Haptics>();
}

void Haptics::Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble) {
  PlayedHaptic played;
  played.Type = type;
  played.DefaultToRegularVibrate = defaultToRegularVibrate;
  played.AllowRumble = allowRumble;
  played.Time = _runtime.Time().UnscaledTime;
  _played.push_back(played);
}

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
  played.Time = _runtime.Time().UnscaledTime;
  _played.push_back(played);
}

}  // namespace Engine
