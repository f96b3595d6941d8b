/*
 * Turns the arrow keys into a joystick vector once per frame. The constructor starts a routine
 * that calls Pass until the controller is gone, and Pass reads the keys, makes the touch calls,
 * then computes and raises the vector.
 */
#include "template/input/KeyboardJoystickControllerImpl.h"

#include "engine/input/Input.h"

namespace ZNV::PrototypeTemplate {

using Engine::Input;
using Engine::KeyCode;

KeyboardJoystickControllerImpl::KeyboardJoystickControllerImpl(Engine::Behaviour* host) {
  // The class is final, so the virtual UpdateCoroutine called from here already resolves to this
  // class's key loop.
  StartOn(host);
}

Engine::Routine KeyboardJoystickControllerImpl::UpdateCoroutine() {
  return KeySteps(Engine::Ref<KeyboardJoystickControllerImpl>(this));
}

Engine::Routine KeyboardJoystickControllerImpl::KeySteps(Engine::Ref<KeyboardJoystickControllerImpl> self) {
  // The reference is resolved again after each wait, because the controller may be destroyed
  // between frames.
  while (KeyboardJoystickControllerImpl* controller = self.Get()) {
    controller->Pass();
    co_await Engine::NextFrame();
  }
}

void KeyboardJoystickControllerImpl::Pass() {
  _left = Input::GetKey(KeyCode::LeftArrow);
  _right = Input::GetKey(KeyCode::RightArrow);
  _up = Input::GetKey(KeyCode::UpArrow);
  _down = Input::GetKey(KeyCode::DownArrow);
  _any = _left || _right || _up || _down;

  // Listeners of the touch notifications depend on this exact order, odd as it is.
  if (!_touching && _any) {
    DoOnTouchStart();
  }
  if (_touching && !_any) {
    DoOnTouching();
  }
  if (_any) {
    DoOnTouchEnd();
  }
  // Updated after the checks above, which compare this frame's keys with the previous frame's.
  _touching = _any;

  float x = _left ? -1.0f : 0.0f;
  if (_right) {
    x += 1.0f;
  }
  float y = _up ? 1.0f : 0.0f;
  if (_down) {
    y -= 1.0f;
  }
  if (x == 0.0f && y == 0.0f) {
    _joystickPosition = Engine::Vector2::Zero();
    return;
  }
  // Right and up give (1, 1), normalised to about (0.71, 0.71), so diagonals are no stronger than
  // single arrows.
  _joystickPosition = Engine::Vector2(x, y).Normalized();
  _onJoystickInputReceived.Raise(_joystickPosition);
}

}  // namespace ZNV::PrototypeTemplate
