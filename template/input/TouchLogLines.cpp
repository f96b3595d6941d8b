/*
 * Attaches one logging handler to each touch notification, passing the owner with each so that the
 * subscriptions follow its lifetime.
 */
#include "template/input/TouchLogLines.h"

#include "engine/platform/Log.h"

namespace ZNV::PrototypeTemplate {

void SubscribeTouchLogLines(ITouchController& controller, Engine::Object& owner) {
  controller.OnTouchStart().Subscribe(&owner, [] { Engine::Log::Info("Touch Start"); });
  controller.OnTouching().Subscribe(&owner, [] { Engine::Log::Info("Touching"); });
  controller.OnTouchEnd().Subscribe(&owner, [] { Engine::Log::Info("Touch End"); });
}

}  // namespace ZNV::PrototypeTemplate
