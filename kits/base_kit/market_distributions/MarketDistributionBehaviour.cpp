/*
 * Checks that the configured store fits the platform and tells China from the rest of the world.
 * Init must run first: it keeps the device manager that GetCountryDistribution later asks. A
 * mismatched pair forces a crash, while a value outside the known enumerators throws instead.
 */
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Crash.h"
#include "engine/platform/Log.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::BaseKit::MarketDistributions {

namespace {

// Being noreturn, it lets IsValid end on a call to it without a return value.
[[noreturn]] void OutOfRange(const char* what, int value) {
  throw std::out_of_range(std::string(what) + " out of range: " + std::to_string(value));
}

}  // namespace

bool MarketDistributionBehaviour::IsValid(RuntimeType runtime, StoreDistribution store) {
  const bool knownStore = store == StoreDistribution::Google || store == StoreDistribution::Apple;
  switch (runtime) {
    // The store is range-checked only on Android and Ios. Android with Google passes and Android
    // with Apple returns false; Editor accepts whatever store is set.
    case RuntimeType::Android:
      if (!knownStore) {
        OutOfRange("storeDistribution", static_cast<int>(store));
      }
      return store == StoreDistribution::Google;
    case RuntimeType::Ios:
      if (!knownStore) {
        OutOfRange("storeDistribution", static_cast<int>(store));
      }
      return store == StoreDistribution::Apple;
    case RuntimeType::Editor:
      return true;
    case RuntimeType::NotSupported:
      return false;
  }
  OutOfRange("runtimeType", static_cast<int>(runtime));
}

void MarketDistributionBehaviour::Init(const Devices::DeviceManager& deviceManager) {
  // Keeps a plain pointer without ownership, so the manager must outlive its use by this
  // component.
  _deviceManager = &deviceManager;
  if (!IsValid(deviceManager.GetRuntimeType(), distribution)) {
    Engine::Log::Error(InvalidStoreMessage);
    Engine::Crash::ForceCrash(Engine::ForcedCrashCategory::FatalError, InvalidStoreMessage);
  }
}

CountryDistribution MarketDistributionBehaviour::GetCountryDistribution() const {
  Utils::Precondition::CheckNotNull(_deviceManager);
  // The comparison is exact, so case matters; an empty country code differs from a non-empty
  // constant like other codes do.
  return _deviceManager->GetDeviceCountryCode() == ChinaCountryCode ? CountryDistribution::China
                                                                    : CountryDistribution::WorldWide;
}

}  // namespace ZNV::Kit::BaseKit::MarketDistributions
