/*
 * Reads and drives input through one InputSystem: the Input getters look up its state on every
 * call and keep nothing themselves, while the virtual finger and mouse queue events there instead
 * of altering that state directly. The finger remembers whether it is down and where, so a move,
 * release or cancel without a press sends nothing. The mouse keeps no such state and always sends.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/input/InputSystem.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

const InputState& State() {
  // Static because Touches and InputString hand out references into the returned state, which must
  // outlive the call.
  static const InputState empty;
  const RunModules* run = RunModules::CurrentOrNull();
  const InputSystem* system = run != nullptr ? run->Find<InputSystem>() : nullptr;
  return system != nullptr ? system->State() : empty;
}

void Send(const InputEvent& e) {
  InputSystem::Current().Queue(e);
}

}  // namespace

int Input::TouchCount() {
  return static_cast<int>(State().Touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = State().Touches();
  // With two touches, 0 and 1 pass while -1 and 2 throw.
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
    throw std::out_of_range("Index out of bounds.");
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return State().Touches();
}
Vector2 Input::MousePosition() {
  return State().MousePosition();
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State().MouseDown();
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State().MouseHeld();
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State().MouseUp();
}
bool Input::GetKeyDown(KeyCode key) {
  return State().KeyDown(key);
}
bool Input::GetKey(KeyCode key) {
  return State().KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return State().KeyUp(key);
}
const std::string& Input::InputString() {
  return State().TypedText();
}

void VirtualFinger::Press(Vector2 position) {
  _pressed = true;
  _position = position;
  Send(InputEvent::Finger(InputEvent::Kind::TouchDown, _fingerId, position));
}

void VirtualFinger::MoveTo(Vector2 position) {
  // Stored even while the finger is up, when no event is sent. Release and Cancel take no
  // position, so they send the last one stored here or by Press.
  _position = position;
  if (_pressed) {
    Send(InputEvent::Finger(InputEvent::Kind::TouchMove, _fingerId, position));
  }
}

void VirtualFinger::Release() {
  if (_pressed) {
    // Cleared so that a second Release, or a Cancel after it, sends nothing.
    _pressed = false;
    Send(InputEvent::Finger(InputEvent::Kind::TouchUp, _fingerId, _position));
  }
}

void VirtualFinger::Cancel() {
  if (_pressed) {
    _pressed = false;
    Send(InputEvent::Finger(InputEvent::Kind::TouchCancel, _fingerId, _position));
  }
}

void VirtualMouse::Press(Vector2 position) {
  Send(InputEvent::Pointer(InputEvent::Kind::PointerDown, position));
}
void VirtualMouse::MoveTo(Vector2 position) {
  Send(InputEvent::Pointer(InputEvent::Kind::PointerMove, position));
}
void VirtualMouse::Release(Vector2 position) {
  Send(InputEvent::Pointer(InputEvent::Kind::PointerUp, position));
}
void VirtualMouse::Click(Vector2 position) {
  Press(position);
  Release(position);
}

}  // namespace Engine
