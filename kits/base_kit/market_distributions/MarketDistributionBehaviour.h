// The scene's store setting: refuses to run (forced crash) when the store does not fit the runtime, and
// tells whether the device is in China.
#pragma once

#include "engine/core/Behaviour.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/market_distributions/MarketDistributionProvider.h"

namespace ZNV::Kit::BaseKit::MarketDistributions {

class MarketDistributionBehaviour final : public Engine::Behaviour, public MarketDistributionProvider {
 public:
  static constexpr const char* ChinaCountryCode = "CN";
  static constexpr const char* InvalidStoreMessage =
      "Impossible runTime type and storeDistribution. Please do not forget to set thedrop down in the "
      "ApplicationGraph > StoreDistributionBehaviour";

  // Set in the scene.
  StoreDistribution distribution = StoreDistributionHandler::current;

  // Keeps the device manager (which must outlive this component) and checks the store against its runtime:
  // std::out_of_range for an unknown store or runtime value; an impossible pair logs the error and ends the
  // process through the forced crash.
  void Init(const Devices::DeviceManager& deviceManager);

  StoreDistribution GetStoreDistribution() const override { return distribution; }
  CountryDistribution GetCountryDistribution() const override;

  // Whether `store` may run on `runtime`; std::out_of_range for values outside the enumerations.
  static bool IsValid(RuntimeType runtime, StoreDistribution store);

 private:
  const Devices::DeviceManager* _deviceManager = nullptr;
};

}  // namespace ZNV::Kit::BaseKit::MarketDistributions
