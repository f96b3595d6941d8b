// Joystick input: a direction of length at most 1, x to the right and y up.
#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "template/input/ITouchController.h"

namespace ZNV::PrototypeTemplate {

// Argument: the joystick's direction, length at most 1.
using JoystickEvent = Engine::Event<Engine::Vector2>;

class IJoystickController : public virtual ITouchController {
 public:
  virtual JoystickEvent& OnJoystickInputReceived() = 0;
};

}  // namespace ZNV::PrototypeTemplate
