// The store the build is distributed through and whether the device is in China.
#pragma once

#include <cstdint>

namespace ZNV::Kit::BaseKit::MarketDistributions {

enum class StoreDistribution : std::int32_t { Google = 0, Apple = 1 };
enum class CountryDistribution : std::int32_t { WorldWide = 0, China = 1 };

const char* ToString(StoreDistribution store);

// The store of this build.
struct StoreDistributionHandler {
  static constexpr StoreDistribution current = StoreDistribution::Google;
};

class MarketDistributionProvider {
 public:
  virtual ~MarketDistributionProvider() = default;
  // The store of this build.
  virtual StoreDistribution GetStoreDistribution() const = 0;
  // China or the rest of the world, which picks the event keys and endpoints.
  virtual CountryDistribution GetCountryDistribution() const = 0;
};

}  // namespace ZNV::Kit::BaseKit::MarketDistributions
