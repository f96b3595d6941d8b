// Wires the event kit up on its own when made: device manager, store check, config interceptor, installation
// id, session pinger (not started) and an initialised sender, handed to the demo screen.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/devices/DeviceModule.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/sessions/SessionPingerImpl.h"
#include "samples/event_kit_sample/EventDemoScreen.h"

namespace ZNV::Kit::EventKit::Demo {

class EventGraph final : public Engine::Behaviour {
 public:
  static constexpr int PingInterval = 10;

  // Both scene components must outlive the graph.
  EventGraph(BaseKit::MarketDistributions::MarketDistributionBehaviour& marketDistributionProvider,
             EventDemoScreen& demoScene)
      : _marketDistributionProvider(&marketDistributionProvider), _demoScene(&demoScene) {}

  EventSender& Sender() { return *_eventSender; }

 protected:
  void Awake() override;
  // Posts and pings in flight get a few seconds to finish, so a short scripted run still delivers them.
  void OnApplicationQuit() override;

 private:
  BaseKit::MarketDistributions::MarketDistributionBehaviour* _marketDistributionProvider;
  EventDemoScreen* _demoScene;
  BaseKit::Devices::DeviceModule _deviceModule;
  std::unique_ptr<BaseKit::Devices::DeviceManager> _deviceManager;
  std::unique_ptr<EventSender> _eventSender;
  std::unique_ptr<Sessions::SessionPingerImpl> _sessionPinger;
};

}  // namespace ZNV::Kit::EventKit::Demo
