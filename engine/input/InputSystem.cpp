#include "engine/input/InputSystem.h"

#include "engine/app/Runtime.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {}

InputSystem& InputSystem::Current() {
  return Runtime::Current().Module<InputSystem>();
}

void InputSystem::OnInput() {
  std::vector<InputEvent> events;
  events.swap(_queued);
  if (_script) {
    for (InputEvent& e : _script->EventsOf(_runtime.Time().FrameCount)) {
      events.push_back(std::move(e));
    }
  }
  _state.BeginFrame(events);
}

}  // namespace Engine
