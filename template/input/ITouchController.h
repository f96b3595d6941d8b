// A source of touch notifications: a touch accepted by the controller starts, goes on, ends.
#pragma once

#include "engine/events/Event.h"

namespace ZNV::PrototypeTemplate {

using TouchEvent = Engine::Event<>;

class ITouchController {
 public:
  virtual ~ITouchController() = default;

  virtual TouchEvent& OnTouchStart() = 0;
  virtual TouchEvent& OnTouching() = 0;
  virtual TouchEvent& OnTouchEnd() = 0;
};

}  // namespace ZNV::PrototypeTemplate
