/*
 * Gathers what the event kit needs to start into one object. GetPrototypeConfig reads the build
 * kind, the platform and the store's market once, lets ChooseAppKey and GetEventURL pick the
 * matching build settings, and hands everything to the constructor. The market steers both
 * choices, while the platform affects just the key and the build kind just the URL.
 */
#include "template/core/EventKitConfig.h"

#include "kits/base_kit/utils/Precondition.h"
#include "template/core/GameCoordinatorConstants.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Devices::DeviceTarget;
using Kit::BaseKit::MarketDistributions::CountryDistribution;
using Kit::BaseKit::Utils::Precondition;

EventKitConfig::EventKitConfig(
    Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager,
    std::shared_ptr<const Kit::BaseKit::InstallationIdProvider> installationIdProvider, bool prod,
    bool wwConfig, std::string prototypeKey, std::string attributionDevKey, std::string eventURL,
    std::string xAppKey, std::string iosAppId)
    : _mono(mono),
      _deviceManager(deviceManager),
      _installationIdProvider(std::move(installationIdProvider)),
      _prod(prod),
      _wwConfig(wwConfig),
      _prototypeKey(std::move(prototypeKey)),
      _attributionDevKey(std::move(attributionDevKey)),
      _eventURL(std::move(eventURL)),
      _xAppKey(std::move(xAppKey)),
      _iosAppId(std::move(iosAppId)) {
  // The provider is tested through the member because the parameter has been moved from and is
  // null by now. The strings are taken unchecked, so an empty key or URL is stored as it is.
  Precondition::CheckNotNull(mono);
  Precondition::CheckNotNull(deviceManager);
  Precondition::CheckNotNull(_installationIdProvider);
}

std::shared_ptr<EventKitConfig> EventKitConfig::GetPrototypeConfig(
    Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager,
    const Kit::BaseKit::MarketDistributions::MarketDistributionProvider* marketDistributionBehaviour,
    std::string prototypeKey, std::string iosStoreId) {
  // These tests cannot be left to the constructor: the device manager and the distribution
  // provider are dereferenced before it runs.
  Precondition::CheckNotNull(mono);
  Precondition::CheckNotNull(deviceManager);
  Precondition::CheckNotNull(marketDistributionBehaviour);
  const bool prod = !deviceManager->IsDevelopmentBuild() && !deviceManager->IsEditor();
  // Just WorldWide turns this on; any other distribution selects the Cn key and URL.
  const bool wwConfig =
      marketDistributionBehaviour->GetCountryDistribution() == CountryDistribution::WorldWide;
  std::string xAppKey = ChooseAppKey(deviceManager->GetDeviceTarget() == DeviceTarget::Android, wwConfig);
  std::string eventURL = GetEventURL(prod, wwConfig);
  auto installationIdProvider = std::make_shared<const Kit::BaseKit::InstallationIdProvider>();
  return std::make_shared<EventKitConfig>(mono, deviceManager, std::move(installationIdProvider), prod,
                                          wwConfig, std::move(prototypeKey),
                                          GameCoordinatorConstants::AttributionDevKey(), std::move(eventURL),
                                          std::move(xAppKey), std::move(iosStoreId));
}

std::string EventKitConfig::ChooseAppKey(bool android, bool wwConfig) {
  // Any target other than Android takes an iOS key. Whether the build is production plays no part
  // here.
  if (android) {
    return wwConfig ? GameCoordinatorConstants::AppKeyAndroidWw()
                    : GameCoordinatorConstants::AppKeyAndroidCn();
  }
  return wwConfig ? GameCoordinatorConstants::AppKeyIosWw() : GameCoordinatorConstants::AppKeyIosCn();
}

std::string EventKitConfig::GetEventURL(bool prod, bool wwConfig) {
  // For example, an editor run with wwConfig true has prod false and ends at EventsUrlDevWw.
  if (prod) {
    return wwConfig ? GameCoordinatorConstants::EventsUrlProdWw()
                    : GameCoordinatorConstants::EventsUrlProdCn();
  }
  return wwConfig ? GameCoordinatorConstants::EventsUrlDevWw() : GameCoordinatorConstants::EventsUrlDevCn();
}

}  // namespace ZNV::PrototypeTemplate
