// Horizontal drag input: each frame of a touch, the fraction of the screen width the pointer moved.
#pragma once

#include "engine/events/Event.h"
#include "template/input/ITouchController.h"

namespace ZNV::PrototypeTemplate {

// Argument: the pointer's x movement since the previous frame ÷ the screen width (positive to the right).
using SwerveEvent = Engine::Event<float>;

class ISwerveController : public virtual ITouchController {
 public:
  virtual SwerveEvent& OnSwerveInputReceived() = 0;
};

}  // namespace ZNV::PrototypeTemplate
