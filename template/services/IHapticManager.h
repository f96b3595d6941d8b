// Gated haptic feedback: the player's setting, a per-platform switch and a minimum delay per haptic kind.
#pragma once

#include "engine/platform/Haptics.h"

namespace ZNV::PrototypeTemplate {

class IHapticManager {
 public:
  virtual ~IHapticManager() = default;

  virtual bool IsHapticOn() const = 0;
  virtual void EnableHaptic() = 0;
  virtual void DisableHaptic() = 0;
  virtual void Haptic(Engine::HapticTypes hapticType) = 0;
  virtual void ContinuousHaptic(float intensity, float sharpness, float duration) = 0;
};

}  // namespace ZNV::PrototypeTemplate
