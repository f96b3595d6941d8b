/*
 * Runs the session pings as one routine on the host behaviour. StartPing stops the routine it
 * holds and starts Ping, which builds each request with MakePingRequest, sends it, reports the
 * outcome to the failure streak and waits the interval. Ping holds the pinger by Ref and tests it
 * after each suspension, since the pinger can be destroyed while the routine is suspended.
 */
#include "kits/event_kit/sessions/SessionPingerImpl.h"

#include <stdexcept>

#include "engine/platform/Application.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::EventKit::Sessions {

using BaseKit::Devices::DeviceTarget;

SessionPingerImpl::SessionPingerImpl(Engine::Behaviour* host, std::string installationId,
                                     std::string serviceUrl, std::string xAppId, DeviceTarget deviceTarget,
                                     std::int32_t delayBetweenPing)
    : _host(host),
      _installationId(std::move(installationId)),
      _serviceUrl(std::move(serviceUrl)),
      _xAppId(std::move(xAppId)),
      _deviceTarget(deviceTarget),
      _delayBetweenPing(delayBetweenPing),
      _waitForSeconds(static_cast<float>(delayBetweenPing)) {
  BaseKit::Utils::Precondition::CheckNotNull(host);
}

// The ping routine would end by itself at its next resumption; this ends it at once.
SessionPingerImpl::~SessionPingerImpl() {
  StopPing();
}

void SessionPingerImpl::StartPing() {
  Engine::Behaviour& host = *_host;
  if (_pingCoroutine) {
    host.StopRoutine(_pingCoroutine);
  }
  _pingCoroutine = host.StartRoutine(Ping(Engine::Ref<SessionPingerImpl>(this)));
}

void SessionPingerImpl::StopPing() {
  // The destructor comes through here too, and the host may be gone by then; in that case there is
  // nothing to stop.
  if (Engine::Behaviour* host = _host.Get(); host != nullptr && _pingCoroutine) {
    host->StopRoutine(_pingCoroutine);
  }
}

std::unique_ptr<Engine::Net::WebRequest> SessionPingerImpl::MakePingRequest() const {
  const char* deviceType = nullptr;
  switch (_deviceTarget) {
    case DeviceTarget::Android:
      deviceType = "android";
      break;
    case DeviceTarget::Ios:
      deviceType = "ios";
      break;
    // Throws before a request exists, so Ping sends nothing for such a target.
    default:
      throw std::out_of_range("deviceTarget out of range: " +
                              std::to_string(static_cast<int>(_deviceTarget)));
  }
  auto request = std::make_unique<Engine::Net::WebRequest>("POST", _serviceUrl);
  request->SetRequestHeader("X-Installation-Id", _installationId);
  request->SetRequestHeader("X-Server-App-Key", _xAppId);
  request->SetRequestHeader("X-Device-Type", deviceType);
  request->SetRequestHeader("X-App-Version", Engine::Application::Version());
  request->SetRequestHeader("X-Sdk-Version", SdkVersion);
  request->FinishWhenDropped();
  return request;
}

Engine::Routine SessionPingerImpl::Ping(Engine::Ref<SessionPingerImpl> self) {
  while (self) {
    auto request = self->MakePingRequest();
    co_await request->Send();
    // The pinger may have gone during the send, and the lines below use its members.
    if (!self) {
      co_return;
    }
    if (request->IsNetworkError() || request->IsHttpError()) {
      self->_failures.Failed(self->_serviceUrl, request->Error());
    } else {
      self->_failures.Succeeded();
    }
    // Without this the finished request would stay allocated for the whole wait, since the local
    // lives to the end of the loop body.
    request.reset();
    co_await self->_waitForSeconds;
  }
}

}  // namespace ZNV::Kit::EventKit::Sessions
