// Reports the build's store as two configs: "store_distribution" and "mobile_services".
#pragma once

#include "kits/base_kit/market_distributions/MarketDistributionProvider.h"
#include "kits/event_kit/EventColumnAdditionalDataProvider.h"

namespace ZNV::Kit::EventKit {

class StoreDistributionEventColumnAdditionalDataProvider final : public EventColumnAdditionalDataProvider {
 public:
  // The provider must outlive this one; a null one fails with "Object is null".
  explicit StoreDistributionEventColumnAdditionalDataProvider(
      const BaseKit::MarketDistributions::MarketDistributionProvider* marketDistributionProvider);

  std::vector<ConfigMap> GetAppConfigs() override;

 private:
  const BaseKit::MarketDistributions::MarketDistributionProvider* _marketDistributionProvider;
};

}  // namespace ZNV::Kit::EventKit
