// Reading this frame's input: touches, mouse button 0 and position, arrow keys. Reads nothing (no touches,
// nothing pressed) when no engine runs.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

namespace Engine {

class Input {
 public:
  static int TouchCount();
  // Throws std::out_of_range for an index outside 0..TouchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  // Screen pixels, origin at the bottom left; the first touch's position while touches exist.
  static Vector2 MousePosition();
  // Only button 0 (the left button, or the primary pointer) exists; other buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static const std::string& InputString();
};

// A finger driven by code (tests, the built-in player): press, move and release it; each call is an
// event of the next frame.
class VirtualFinger {
 public:
  explicit VirtualFinger(int fingerId = 0) : _fingerId(fingerId) {}
  void Press(Vector2 position);
  void MoveTo(Vector2 position);
  void Release();
  void Cancel();
  bool Pressed() const { return _pressed; }
  int FingerId() const { return _fingerId; }

 private:
  int _fingerId;
  bool _pressed = false;
  Vector2 _position;
};

// The mouse driven by code: button 0 down, moves, up.
class VirtualMouse {
 public:
  static void Press(Vector2 position);
  static void MoveTo(Vector2 position);
  static void Release(Vector2 position);
  static void Click(Vector2 position);
};

}  // namespace Engine
