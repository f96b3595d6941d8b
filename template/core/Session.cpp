/*
 * Puts together a session pinger from the installation id, the coordinator constants and what the
 * device manager reports about the build, then starts it and keeps it. The constructor only checks
 * and stores its arguments; the pinger is made in StartPing.
 */
#include "template/core/Session.h"

#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/base_kit/utils/Precondition.h"
#include "kits/event_kit/sessions/SessionPingerImpl.h"
#include "template/core/GameCoordinatorConstants.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Utils::Precondition;

const LoggerSettings Session::LogSettings{"Session", Engine::Color::FromBytes(40, 203, 41, 255)};

Session::Session(Engine::Behaviour* mono, const Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _mono(mono), _deviceManager(deviceManager) {
  Precondition::CheckNotNull(mono);
  Precondition::CheckNotNull(deviceManager);
}

void Session::StartPing() {
  const Kit::BaseKit::InstallationIdProvider installationIdProvider;
  const std::string serviceUrl = _deviceManager->IsDevelopmentBuild() || _deviceManager->IsEditor()
                                     ? GameCoordinatorConstants::SessionUrlDev()
                                     : GameCoordinatorConstants::SessionUrlProd();
  auto pinger = std::make_unique<Kit::EventKit::Sessions::SessionPingerImpl>(
      _mono.Get(), installationIdProvider.GetInstallationId(), serviceUrl, GameCoordinatorConstants::XAppID(),
      _deviceManager->GetDeviceTarget(), DelayBetweenPings);
  // Started before it is stored, so a throw here leaves the earlier _sessionPinger in place. The
  // move hands over ownership without changing the pinger's address, and a second call destroys
  // the previous pinger.
  pinger->StartPing();
  _sessionPinger = std::move(pinger);
  Logger::Log("Session starts pinging", LogLevel::Verbose, &LogSettings);
}

}  // namespace ZNV::PrototypeTemplate
