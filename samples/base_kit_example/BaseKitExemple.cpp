/*
 * Start builds the device manager and the installation id provider, finds the store component and
 * initialises it with the device manager. The print operations read these members without testing
 * them, so they may run only after Start has finished. Each one writes a single line to the log.
 */
#include "samples/base_kit_example/BaseKitExemple.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::BaseKit {

void BaseKitExemple::Start() {
  deviceManager = std::make_unique<Devices::DeviceManagerImpl>("test", "FR");
  installationIdProvider = std::make_unique<InstallationIdProvider>();
  // The store component must already sit on this object: without it the check below fails and Init
  // is not reached.
  marketDistribution = GetGameObject().GetComponent<MarketDistributions::MarketDistributionBehaviour>();
  Utils::Precondition::CheckNotNull(marketDistribution);
  marketDistribution->Init(*deviceManager);
}

void BaseKitExemple::PrintScreenRatio() {
  Engine::Log::Info(std::string("Screen ratio : ") + ToString(deviceManager->GetScreenRatio()));
}

void BaseKitExemple::PrintInstallationId() {
  // An id that is not kept would differ on the next launch: printing it would mislead.
  if (!installationIdProvider->Failure().empty()) {
    throw std::runtime_error(installationIdProvider->Failure());
  }
  Engine::Log::Info("installation id : " + installationIdProvider->GetInstallationId());
}

void BaseKitExemple::PrintMarketDistribution() {
  Engine::Log::Info(std::string("build Target ") + Devices::ToString(deviceManager->GetDeviceTarget()) +
                    " market distribution " +
                    MarketDistributions::ToString(marketDistribution->GetStoreDistribution()) +
                    " running type" + " " + ToString(deviceManager->GetRuntimeType()));
}

}  // namespace ZNV::Kit::BaseKit
