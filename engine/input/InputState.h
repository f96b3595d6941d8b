// One frame of input, built from the previous frame and the events that arrived since.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

namespace Engine {

class InputState {
 public:
  // Starts a new frame: ended and cancelled touches leave, the others become stationary, the per-frame
  // flags clear. Then applies `events` in order.
  void BeginFrame(const std::vector<InputEvent>& events);

  const std::vector<Touch>& Touches() const { return _touches; }
  Vector2 MousePosition() const { return _mousePosition; }
  bool MouseDown() const { return _mouseDown; }
  bool MouseHeld() const { return _mouseHeld; }
  bool MouseUp() const { return _mouseUp; }
  bool KeyDown(KeyCode key) const { return _keys[Index(key)].Down; }
  bool KeyHeld(KeyCode key) const { return _keys[Index(key)].Held; }
  bool KeyUp(KeyCode key) const { return _keys[Index(key)].Up; }
  // Text typed this frame (UTF-8).
  const std::string& TypedText() const { return _typed; }

 private:
  struct KeyFlags {
    bool Down = false;
    bool Held = false;
    bool Up = false;
  };
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  void Apply(const InputEvent& e);
  Touch* FindTouch(int fingerId);

  std::vector<Touch> _touches;
  // A touch that began and ended (or was cancelled) within one frame keeps Began for that frame and ends
  // on the next, so that readers see both.
  std::vector<InputEvent> _deferred;
  std::vector<InputEvent> _pending;
  Vector2 _mousePosition;
  bool _mouseDown = false;
  bool _mouseHeld = false;
  bool _mouseUp = false;
  std::array<KeyFlags, KeyCodeCount> _keys{};
  std::string _typed;
};

}  // namespace Engine
