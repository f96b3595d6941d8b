// Starts the periodic session ping with the endpoint and identity that fit the build.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/event_kit/sessions/SessionPinger.h"
#include "template/core/Logger.h"

namespace ZNV::PrototypeTemplate {

class Session {
 public:
  static constexpr std::int32_t DelayBetweenPings = 10;
  static const LoggerSettings LogSettings;

  // `mono` runs the ping routine; `deviceManager` must outlive the session. Null arguments fail with
  // PreconditionException ("Object is null").
  Session(Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager);

  // Pings every 10 seconds for as long as the session lives (the run): the development endpoint for a
  // development build or in the editor, otherwise the production one.
  void StartPing();

 private:
  Engine::Ref<Engine::Behaviour> _mono;
  const Kit::BaseKit::Devices::DeviceManager* _deviceManager;
  // Kept because its routine runs on the pinger: dropping it would stop the pings.
  std::unique_ptr<Kit::EventKit::Sessions::SessionPinger> _sessionPinger;
};

}  // namespace ZNV::PrototypeTemplate
