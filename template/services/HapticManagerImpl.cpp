/*
 * Filters haptic requests before they reach the platform. A request must first pass the setting
 * and platform switches in ShouldVibrate, then a delay check against the time of the last one
 * played. The setting has its own data store, saved on every change, construction included.
 */
#include "template/services/HapticManagerImpl.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/core/DataManagerImpl.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Devices::DeviceTarget;
using Kit::BaseKit::Utils::Precondition;

HapticManagerImpl::HapticManagerImpl(const Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                     bool iOSEnabled, bool androidEnabled, float minDelayBetweenHaptics)
    : _deviceManager(deviceManager),
      _iOSEnabled(iOSEnabled),
      _androidEnabled(androidEnabled),
      _minDelayBetweenHaptics(minDelayBetweenHaptics) {
  Precondition::CheckNotNull(deviceManager);
  _hapticDataManager = std::make_unique<DataManagerImpl>(HapticsDataFileName);
  // A missing entry counts as on, and the check comes first so that GetData runs only for a stored
  // key.
  if (!_hapticDataManager->HasData(HapticsOnKey) ||
      DataReaders::ToBool(_hapticDataManager->GetData(HapticsOnKey))) {
    EnableHaptic();
  } else {
    DisableHaptic();
  }
}

void HapticManagerImpl::EnableHaptic() {
  SetHapticOn(true);
}

void HapticManagerImpl::DisableHaptic() {
  SetHapticOn(false);
}

void HapticManagerImpl::SetHapticOn(bool on) {
  // The setting takes effect in memory before saving, so it holds for this run even if the file
  // cannot be written.
  _isHapticOn = on;
  _hapticDataManager->SetData(HapticsOnKey, on);
  try {
    _hapticDataManager->SaveData();
  } catch (const Engine::FileError& e) {
    // A setting that cannot be kept must not stop the game that asked for it.
    Engine::Log::Error(std::string("The haptics setting is kept for this run only: ") + e.what());
  }
}

bool HapticManagerImpl::ShouldVibrate() const {
  if (!_isHapticOn) {
    return false;
  }
  switch (_deviceManager->GetDeviceTarget()) {
    case DeviceTarget::Ios:
      return _iOSEnabled;
    case DeviceTarget::Android:
      return _androidEnabled;
    case DeviceTarget::NotSupported:
      break;
  }
  // On an unsupported target neither platform switch applies, so the player's setting alone
  // decides.
  return true;
}

void HapticManagerImpl::Haptic(Engine::HapticTypes hapticType) {
  if (!ShouldVibrate()) {
    return;
  }
  const float now = Engine::Time::UnscaledTime();
  const auto last = _hapticTimers.find(hapticType);
  // A kind not played before has no entry and passes at once. With a delay of 0.5, one played at
  // 2.0 blocks its own kind at 2.3 but not at 2.6; other kinds are unaffected.
  if (last != _hapticTimers.end() && now < last->second + _minDelayBetweenHaptics) {
    return;
  }
  // Only requests that pass are timed, so a stream of dropped ones does not prolong the wait.
  _hapticTimers[hapticType] = now;
  Engine::Haptics::Current().Haptic(hapticType, false, false);
}

void HapticManagerImpl::ContinuousHaptic(float intensity, float sharpness, float duration) {
  if (!ShouldVibrate()) {
    return;
  }
  const float now = Engine::Time::UnscaledTime();
  // Since the timer starts at 0, a delay of 0.5 also drops a request made 0.3 seconds after the
  // application starts.
  if (now < _continuousHapticTime + _minDelayBetweenHaptics) {
    return;
  }
  _continuousHapticTime = now;
  Engine::Haptics::Current().ContinuousHaptic(intensity, sharpness, duration, Engine::HapticTypes::None,
                                              false, false, true);
}

}  // namespace ZNV::PrototypeTemplate
