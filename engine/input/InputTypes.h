// The values the input system reports: touches with their phases, keys, and the raw events sources feed in.
#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  // Screen pixels, origin at the bottom left.
  Vector2 Position;
  Vector2 DeltaPosition;
  TouchPhase Phase = TouchPhase::Began;
};

// Alpha1..Alpha4 are the digit keys of the main row.
enum class KeyCode {
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Backspace,
  Return,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4
};
inline constexpr int KeyCodeCount = 10;

// One thing that happened to a pointer, a finger or a key, as a source reports it.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Text
  };

  Kind Type = Kind::PointerMove;
  Vector2 Position;
  int FingerId = 0;
  KeyCode Key = KeyCode::LeftArrow;
  // UTF-8 text typed (Kind::Text).
  std::string Text;

  static InputEvent Pointer(Kind kind, Vector2 position) {
    return {kind, position, 0, KeyCode::LeftArrow, {}};
  }
  static InputEvent Finger(Kind kind, int fingerId, Vector2 position) {
    return {kind, position, fingerId, KeyCode::LeftArrow, {}};
  }
  static InputEvent KeyEvent(Kind kind, KeyCode key) { return {kind, {}, 0, key, {}}; }
  static InputEvent Typed(std::string text) {
    return {Kind::Text, {}, 0, KeyCode::LeftArrow, std::move(text)};
  }
};

}  // namespace Engine
