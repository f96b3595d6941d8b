#include "samples/event_kit_sample/EventGraph.h"

#include <chrono>
#include <string>

#include "engine/net/Network.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Log.h"
#include "kits/event_kit/ConfigEventInterceptor.h"
#include "kits/event_kit/StoreDistributionEventColumnAdditionalDataProvider.h"
#include "samples/event_kit_sample/DemoConfigAdditionalDataProvider.h"

namespace ZNV::Kit::EventKit::Demo {

using BaseKit::MarketDistributions::CountryDistribution;
using Engine::BuildSettings;

void EventGraph::Awake() {
  _deviceManager = _deviceModule.ProvideDeviceManager();
  _marketDistributionProvider->Init(*_deviceManager);

  auto configInterceptor = std::make_shared<ConfigEventInterceptor>();
  configInterceptor->AddConfigProvider(
      std::make_shared<StoreDistributionEventColumnAdditionalDataProvider>(_marketDistributionProvider));
  configInterceptor->AddConfigProvider(std::make_shared<DemoConfigAdditionalDataProvider>());

  const bool development = _deviceManager->IsDevelopmentBuild() || _deviceManager->IsEditor();
  const bool prod = !development;
  const bool wwConfig =
      _marketDistributionProvider->GetCountryDistribution() == CountryDistribution::WorldWide;

  auto installationIdProvider = std::make_shared<BaseKit::InstallationIdProvider>();
  _sessionPinger = std::make_unique<Sessions::SessionPingerImpl>(
      this, installationIdProvider->GetInstallationId(), BuildSettings::Get("SessionUrlDev"),
      BuildSettings::Get("EventKitSampleServerAppKey"), _deviceManager->GetDeviceTarget(), PingInterval);

  _eventSender = std::make_unique<EventSender>(*this, *_deviceManager);
  const std::string eventUrl = BuildSettings::Get(development ? "EventsUrlDev" : "EventsUrlProd");
  _eventSender->Initialize(installationIdProvider, prod, wwConfig, BuildSettings::Get("AttributionDevKey"),
                           eventUrl, BuildSettings::Get("EventKitSampleAppKey"),
                           BuildSettings::Get("EventKitSampleStoreId"));

  // The log view shows how every send ended.
  _eventSender->SetPostObserver([](std::size_t events, const QueryResult& result) {
    const std::string batch = std::to_string(events) + (events == 1 ? " event" : " events");
    if (result.IsSuccess) {
      Engine::Log::Info("Sent " + batch + ": the server took them");
    } else if (result.IsPermanentRefusal()) {
      Engine::Log::Warning("Sending " + batch + " failed: " + result.ErrorString.value_or("") +
                           "; the server refused them for good and they are dropped");
    } else {
      // The sender's own line says how many of them its storage keeps for a later send and how many
      // it had to drop.
      Engine::Log::Warning("Sending " + batch + " failed: " + result.ErrorString.value_or(""));
    }
  });
  _demoScene->Init(*_eventSender, *_sessionPinger);
  _eventSender->AddInterceptor(configInterceptor);
}

void EventGraph::OnApplicationQuit() {
  Engine::Net::Network::Current().FinishTransfers(std::chrono::seconds(5));
}

}  // namespace ZNV::Kit::EventKit::Demo
