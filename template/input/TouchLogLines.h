// Log lines for a controller's touch notifications: "Touch Start", "Touching" and "Touch End", written to
// the engine log at information level, for as long as `owner` lives.
#pragma once

#include "engine/core/Object.h"
#include "template/input/ITouchController.h"

namespace ZNV::PrototypeTemplate {

void SubscribeTouchLogLines(ITouchController& controller, Engine::Object& owner);

}  // namespace ZNV::PrototypeTemplate
