/*
 * Turns the distribution provider's store into a lowercase name and reports it under two keys. The
 * provider is asked again on each call, so nothing is cached here.
 */
#include "kits/event_kit/StoreDistributionEventColumnAdditionalDataProvider.h"

#include <stdexcept>
#include <string>

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::EventKit {

using BaseKit::MarketDistributions::StoreDistribution;

namespace {

std::string StoreName(StoreDistribution store) {
  switch (store) {
    case StoreDistribution::Google:
      return "google";
    case StoreDistribution::Apple:
      return "apple";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer; a 7
  // would be named in the message as 7.
  throw std::out_of_range("storeDistribution out of range: " + std::to_string(static_cast<int>(store)));
}

}  // namespace

StoreDistributionEventColumnAdditionalDataProvider::StoreDistributionEventColumnAdditionalDataProvider(
    const BaseKit::MarketDistributions::MarketDistributionProvider* marketDistributionProvider)
    : _marketDistributionProvider(marketDistributionProvider) {
  // Checked once here, so GetAppConfigs can use the pointer without testing it.
  BaseKit::Utils::Precondition::CheckNotNull(_marketDistributionProvider);
}

std::vector<ConfigMap> StoreDistributionEventColumnAdditionalDataProvider::GetAppConfigs() {
  std::vector<ConfigMap> configs;
  configs.push_back({{"key", "store_distribution"},
                     {"value", StoreName(_marketDistributionProvider->GetStoreDistribution())}});
  configs.push_back({{"key", "mobile_services"},
                     {"value", StoreName(_marketDistributionProvider->GetStoreDistribution())}});
  return configs;
}

}  // namespace ZNV::Kit::EventKit
