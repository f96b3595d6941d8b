#include "engine/input/InputSystem.h"

#include "engine/app/Runtime.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {}

InputSystem& InputSystem::Current() {
  return Runtime::Current().Module<InputSystem>();
}

void InputSystem::OnInput() {
  // The buffers trade places: last frame's, emptied, takes the next frame's queue.
  _frameEvents.clear();
  _frameEvents.swap(_queued);
  if (_script) {
    for (const InputScript::Entry& entry : _script->EntriesOf(_runtime.Time().FrameCount)) {
      _frameEvents.push_back(entry.Event);
    }
  }
  if (_recording) {
    _recording->AddFrame(_runtime.FrameSeconds(), _frameEvents);
  }
  _state.BeginFrame(_frameEvents);
}

}  // namespace Engine
