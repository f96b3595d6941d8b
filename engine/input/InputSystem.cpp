#include "engine/input/InputSystem.h"

#include "engine/platform/Screen.h"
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
  const InputScript::ScreenSize screen{Screen::Width(), Screen::Height()};
  if (_script) {
    const std::optional<InputScript::ScreenSize>& recorded = _script->RecordedScreen();
    for (const InputScript::Entry& entry : _script->EntriesOf(_time.FrameCount)) {
      _frameEvents.push_back(recorded ? InputScript::MapToScreen(entry.Event, *recorded, screen) : entry.Event);
    }
  }
  if (_recording) {
    // A recording belongs to the screen of its first frame; after a resize its positions are put back on it.
    if (!_recording->RecordedScreen()) {
      _recording->SetRecordedScreen(screen);
    }
    if (*_recording->RecordedScreen() == screen) {
      _recording->AddFrame(_time.FrameSeconds, _frameEvents);
    } else {
      _resized.clear();
      for (const InputEvent& event : _frameEvents) {
        _resized.push_back(InputScript::MapToScreen(event, screen, *_recording->RecordedScreen()));
      }
      _recording->AddFrame(_time.FrameSeconds, _resized);
    }
  }
  _state.BeginFrame(_frameEvents);
}

}  // namespace Engine
