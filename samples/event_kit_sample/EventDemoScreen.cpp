/*
 * Turns the screen's button clicks into calls on the event sender and the session pinger. Init has
 * to run before a click, because it stores both pointers and fills the two ping callbacks; calling
 * an empty std::function throws std::bad_function_call.
 */
#include "samples/event_kit_sample/EventDemoScreen.h"

#include <memory>

#include "kits/base_kit/utils/Precondition.h"
#include "samples/event_kit_sample/CustomInterceptor.h"

namespace ZNV::Kit::EventKit::Demo {

void EventDemoScreen::Init(EventSender& eventSender, Sessions::SessionPinger& sessionPinger) {
  _eventSender = &eventSender;
  _sessionPinger = &sessionPinger;
  _startPingButton = [this] { _sessionPinger->StartPing(); };
  _stopPingButton = [this] { _sessionPinger->StopPing(); };
}

void EventDemoScreen::OnSendInAppPurchasedEventButtonClicked() {
  BaseKit::Utils::Precondition::CheckNotNull(_eventSender);
  _eventSender->SendEvent("inapp_purchased", "test_in_app_purchased");
}

void EventDemoScreen::OnSendCustomEventClicked() {
  BaseKit::Utils::Precondition::CheckNotNull(_eventSender);
  _eventSender->SendEvent(_inputEventType, _inputValue);
}

void EventDemoScreen::OnAddInterceptorClicked() {
  BaseKit::Utils::Precondition::CheckNotNull(_eventSender);
  // The interceptor gets copies of the two inputs, so later typing doesn't change it, and each
  // click adds one more.
  _eventSender->AddInterceptor(
      std::make_shared<CustomInterceptor>(_inputInterceptorKey, _inputInterceptorValue));
}

}  // namespace ZNV::Kit::EventKit::Demo
