// Gated haptic feedback: the player's setting, a per-platform switch and a minimum delay per haptic kind.
#pragma once

#include "engine/platform/Haptics.h"

namespace ZNV::PrototypeTemplate {

class IHapticManager {
 public:
  virtual ~IHapticManager() = default;

  // The player's setting.
  virtual bool IsHapticOn() const = 0;
  // Set the player's setting and store it.
  virtual void EnableHaptic() = 0;
  virtual void DisableHaptic() = 0;
  // A one-shot haptic of that kind, unless the setting, the platform or the minimum delay holds it back.
  virtual void Haptic(Engine::HapticTypes hapticType) = 0;
  // intensity and sharpness: 0 to 1; duration: seconds. Held back like Haptic.
  virtual void ContinuousHaptic(float intensity, float sharpness, float duration) = 0;
};

}  // namespace ZNV::PrototypeTemplate
