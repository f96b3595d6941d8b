// The settings with which the coordinator starts the event kit; never changed after construction.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/base_kit/market_distributions/MarketDistributionProvider.h"

namespace ZNV::PrototypeTemplate {

class EventKitConfig {
 public:
  // mono: runs the kits' routines. deviceManager: device facts; must outlive every user of the
  // configuration. installationIdProvider: the installation id of every event. prod: a release build on a
  // device. wwConfig: world-wide store distribution (not China). prototypeKey: the game's key, sent as
  // "app_key" in every event. attributionDevKey: the attribution SDK's key. eventURL: the event endpoint.
  // xAppKey: the event server's key for this platform. iosAppId: the game's store identifier.
  // Null arguments fail with PreconditionException ("Object is null").
  EventKitConfig(Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager,
                 std::shared_ptr<const Kit::BaseKit::InstallationIdProvider> installationIdProvider,
                 bool prod, bool wwConfig, std::string prototypeKey, std::string attributionDevKey,
                 std::string eventURL, std::string xAppKey, std::string iosAppId);

  // mono, deviceManager: as for the constructor. marketDistributionBehaviour: the store check.
  // prototypeKey: the game's key. iosStoreId: the game's store identifier.
  // From the device and the store distribution: production only for a release build outside the editor,
  // world-wide unless the country distribution is China, the platform's application key, a new
  // installation-id provider. Null arguments fail with PreconditionException ("Object is null").
  static std::shared_ptr<EventKitConfig> GetPrototypeConfig(
      Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager,
      const Kit::BaseKit::MarketDistributions::MarketDistributionProvider* marketDistributionBehaviour,
      std::string prototypeKey, std::string iosStoreId);

  // The host component, or nullptr once it is destroyed.
  Engine::Behaviour* Mono() const { return _mono.Get(); }
  const Kit::BaseKit::Devices::DeviceManager& DeviceManager() const { return *_deviceManager; }
  const std::shared_ptr<const Kit::BaseKit::InstallationIdProvider>& InstallationIdProvider() const {
    return _installationIdProvider;
  }
  bool Prod() const { return _prod; }
  bool WwConfig() const { return _wwConfig; }
  const std::string& PrototypeKey() const { return _prototypeKey; }
  const std::string& AttributionDevKey() const { return _attributionDevKey; }
  const std::string& EventURL() const { return _eventURL; }
  const std::string& XAppKey() const { return _xAppKey; }
  const std::string& IosAppId() const { return _iosAppId; }

 private:
  static std::string ChooseAppKey(bool android, bool wwConfig);
  static std::string GetEventURL(bool prod, bool wwConfig);

  Engine::Ref<Engine::Behaviour> _mono;
  const Kit::BaseKit::Devices::DeviceManager* _deviceManager;
  std::shared_ptr<const Kit::BaseKit::InstallationIdProvider> _installationIdProvider;
  bool _prod;
  bool _wwConfig;
  std::string _prototypeKey;
  std::string _attributionDevKey;
  std::string _eventURL;
  std::string _xAppKey;
  std::string _iosAppId;
};

}  // namespace ZNV::PrototypeTemplate
