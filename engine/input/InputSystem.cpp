#include "engine/input/InputSystem.h"

#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

InputSystem::InputSystem(RunModules& modules) : _time(modules.Get<TimeState>()) {}

InputSystem& InputSystem::Current() {
  return RunModules::Current().Get<InputSystem>();
}

void InputSystem::OnInput() {
  // The buffers trade places: last frame's, emptied, takes the next frame's queue.
  _frameEvents.clear();
  _frameEvents.swap(_queued);
  if (_script) {
    for (const InputScript::Entry& entry : _script->EntriesOf(_time.FrameCount)) {
      _frameEvents.push_back(entry.Event);
    }
  }
  if (_recording) {
    _recording->AddFrame(_time.FrameSeconds, _frameEvents);
  }
  _state.BeginFrame(_frameEvents);
}

}  // namespace Engine
