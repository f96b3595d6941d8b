// The engine's input: a runtime module that, at the start of every frame, turns the events of its
// sources (the window, a scripted timeline, virtual fingers) into that frame's InputState.
#pragma once

#include <optional>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/run/RuntimeModule.h"

namespace Engine {

class RunModules;
struct TimeState;

class InputSystem final : public RuntimeModule {
 public:
  explicit InputSystem(RunModules& modules);

  // The running engine's input system, made on first use.
  static InputSystem& Current();

  // An event for the next frame.
  void Queue(const InputEvent& event) { _queued.push_back(event); }
  // Replays `script`: its events of frame N join frame N.
  void SetScript(InputScript script) { _script = std::move(script); }
  bool HasScript() const { return _script.has_value(); }
  // Records every frame from the next one on: its time step and its events, whatever their source.
  void StartRecording() { _recording.emplace(); }
  // The recording so far, or null when not recording.
  const InputScript* Recording() const { return _recording ? &*_recording : nullptr; }

  const InputState& State() const { return _state; }

  ModuleSlot Slot() const override { return ModuleSlot::Input; }
  void OnInput() override;

 private:
  const TimeState& _time;
  InputState _state;
  std::vector<InputEvent> _queued;
  std::vector<InputEvent> _frameEvents;
  // This frame's events on the recording's screen, when the screen has changed since the recording began.
  std::vector<InputEvent> _resized;
  std::optional<InputScript> _script;
  std::optional<InputScript> _recording;
};

}  // namespace Engine
