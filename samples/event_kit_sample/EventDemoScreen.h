// The sample's screen: four text inputs and the buttons that send events, add interceptors and start or stop
// the session ping. A window draws these fields and calls the same operations; the headless run scripts them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/sessions/SessionPinger.h"

namespace ZNV::Kit::EventKit::Demo {

class EventDemoScreen final : public Engine::Behaviour {
 public:
  // The sender and pinger must outlive the screen.
  void Init(EventSender& eventSender, Sessions::SessionPinger& sessionPinger);

  void OnSendInAppPurchasedEventButtonClicked();
  void OnSendCustomEventClicked();
  void OnAddInterceptorClicked();
  void OnStartPingClicked() { _startPingButton(); }
  void OnStopPingClicked() { _stopPingButton(); }

  // What the text inputs hold when a button is clicked.
  void SetEventInputs(std::string eventType, std::string value) {
    _inputEventType = std::move(eventType);
    _inputValue = std::move(value);
  }
  void SetInterceptorInputs(std::string key, std::string value) {
    _inputInterceptorKey = std::move(key);
    _inputInterceptorValue = std::move(value);
  }

 private:
  std::string _inputEventType;
  std::string _inputValue;
  std::string _inputInterceptorKey;
  std::string _inputInterceptorValue;
  std::function<void()> _startPingButton;
  std::function<void()> _stopPingButton;
  EventSender* _eventSender = nullptr;
  Sessions::SessionPinger* _sessionPinger = nullptr;
};

}  // namespace ZNV::Kit::EventKit::Demo
