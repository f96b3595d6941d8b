// Plays haptics through the platform's back end when the player's setting (stored in "haptics_data") is
// on, the device's platform is switched on, and the same kind has not played within the minimum delay.
// Times are unscaled seconds since the application started. Suppressed haptics are dropped silently.
#pragma once

#include <map>
#include <memory>

#include "kits/base_kit/devices/DeviceManager.h"
#include "template/core/IDataManager.h"
#include "template/services/IHapticManager.h"

namespace ZNV::PrototypeTemplate {

class HapticManagerImpl final : public IHapticManager {
 public:
  static constexpr const char* HapticsDataFileName = "haptics_data";
  static constexpr const char* HapticsOnKey = "haptics_on";

  // Reads the setting (on when never stored) and writes it back at once. `deviceManager` must outlive the
  // manager; null fails with PreconditionException ("Object is null").
  HapticManagerImpl(const Kit::BaseKit::Devices::DeviceManager* deviceManager, bool iOSEnabled,
                    bool androidEnabled, float minDelayBetweenHaptics);

  bool IsHapticOn() const override { return _isHapticOn; }
  // Both set the setting and write the store.
  void EnableHaptic() override;
  void DisableHaptic() override;
  void Haptic(Engine::HapticTypes hapticType) override;
  // One timer serves every continuous haptic; it starts at 0, the start of the application.
  void ContinuousHaptic(float intensity, float sharpness, float duration) override;

 private:
  bool ShouldVibrate() const;
  void SetHapticOn(bool on);

  std::unique_ptr<IDataManager> _hapticDataManager;
  const Kit::BaseKit::Devices::DeviceManager* _deviceManager;
  bool _isHapticOn = false;
  bool _iOSEnabled;
  bool _androidEnabled;
  float _minDelayBetweenHaptics;
  std::map<Engine::HapticTypes, float> _hapticTimers;
  float _continuousHapticTime = 0.0f;
};

}  // namespace ZNV::PrototypeTemplate
