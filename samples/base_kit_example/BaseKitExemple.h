// Prints device, installation and store information to the log; its print operations are the scene's buttons.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"

namespace ZNV::Kit::BaseKit {

class BaseKitExemple final : public Engine::Behaviour {
 public:
  void PrintScreenRatio();
  // Throws, saying why, when the installation id could not be kept.
  void PrintInstallationId();
  void PrintMarketDistribution();

 protected:
  // A fixed device ("test", "FR"), a new installation id and the store component of this object.
  void Start() override;

 private:
  std::unique_ptr<Devices::DeviceManagerImpl> deviceManager;
  std::unique_ptr<InstallationIdProvider> installationIdProvider;
  MarketDistributions::MarketDistributionBehaviour* marketDistribution = nullptr;
};

}  // namespace ZNV::Kit::BaseKit
