/*
 * Gives each store a fixed English name for display or logs, and "Unknown" for a number outside
 * the enumeration.
 */
#include "kits/base_kit/market_distributions/MarketDistributionProvider.h"

namespace ZNV::Kit::BaseKit::MarketDistributions {

const char* ToString(StoreDistribution store) {
  switch (store) {
    case StoreDistribution::Google:
      return "Google";
    case StoreDistribution::Apple:
      return "Apple";
  }
  return "Unknown";
}

}  // namespace ZNV::Kit::BaseKit::MarketDistributions
