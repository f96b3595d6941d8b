// A hook the sender calls for every event, after its own fields and before the event is built.
#pragma once

#include "kits/event_kit/Event.h"

namespace ZNV::Kit::EventKit {

class EventInterceptor {
 public:
  virtual ~EventInterceptor() = default;
  virtual void Intercept(Event::Builder& builder) = 0;
};

}  // namespace ZNV::Kit::EventKit
