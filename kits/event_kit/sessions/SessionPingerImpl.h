// Posts an empty request with five identifying headers, waits for its end whatever the outcome, waits the
// interval (scaled game time), and repeats until stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/LifeToken.h"
#include "engine/net/WebRequest.h"
#include "kits/base_kit/devices/DeviceEnums.h"
#include "kits/base_kit/network/FailureStreak.h"
#include "kits/event_kit/sessions/SessionPinger.h"

namespace ZNV::Kit::EventKit::Sessions {

class SessionPingerImpl final : public SessionPinger {
 public:
  static constexpr const char* SdkVersion = "cpp-1.00.00";

  // host: runs the ping routine (a null host fails with "Object is null"). installationId: sent as the
  // installation header. serviceUrl: the session endpoint. xAppId: the server app key of the game.
  // deviceTarget: Android or Ios, named in the headers. delayBetweenPing: seconds of game time between two
  // pings.
  SessionPingerImpl(Engine::Behaviour* host, std::string installationId, std::string serviceUrl,
                    std::string xAppId, BaseKit::Devices::DeviceTarget deviceTarget,
                    std::int32_t delayBetweenPing);
  ~SessionPingerImpl() override;
  SessionPingerImpl(const SessionPingerImpl&) = delete;
  SessionPingerImpl& operator=(const SessionPingerImpl&) = delete;

  // Stops the routine started before, then starts a new one; the first ping goes out during this call.
  void StartPing() override;
  // A ping already sent is not aborted.
  void StopPing() override;

  // One ping; std::out_of_range for a device target other than Android or Ios.
  std::unique_ptr<Engine::Net::WebRequest> MakePingRequest() const;

  const std::shared_ptr<Engine::ObjectLife>& Life() const { return _life.Life(); }

 private:
  // Ends at its next resumption once the pinger is gone, without touching it.
  static Engine::Routine Ping(Engine::Ref<SessionPingerImpl> self);

  Engine::Ref<Engine::Behaviour> _host;
  std::string _installationId;
  std::string _serviceUrl;
  std::string _xAppId;
  BaseKit::Devices::DeviceTarget _deviceTarget;
  std::int32_t _delayBetweenPing;
  Engine::RoutineHandle _pingCoroutine;
  Engine::WaitForSeconds _waitForSeconds;
  BaseKit::Network::FailureStreak _failures{"The session ping"};
  Engine::LifeToken _life;
};

}  // namespace ZNV::Kit::EventKit::Sessions
