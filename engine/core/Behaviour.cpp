/*
 * Keeps the enabled flag here and leaves its consequences, and the running of routines, to the
 * current world and its scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  // Setting the same value again tells the world nothing, so no change is reported twice.
  if (_enabled == enabled) {
    return;
  }
  _enabled = enabled;
  // Called after the flag has changed, so the world reads the new state.
  World::Current().OnEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return _enabled && GetGameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Only a destroy of the behaviour itself refuses: routines on a dying object end with it.
  if (!GetGameObject().ActiveInHierarchy() || Object::DestroyRequested()) {
    Log::Error("Routine couldn't be started because the game object '" + Name() + "' is inactive!");
    return {};
  }
  // The behaviour goes along as the owner, which StopAllRoutines later names to end them together.
  return World::Current().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  World::Current().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  World::Current().Routines().StopAll(this);
}

}  // namespace Engine
