/*
 * Turns the pointer's offset from a movable centre into a direction of length at most 1. A touch
 * start sets the centre, and each touching step raises the direction and may drag the centre
 * along.
 */
#include "template/input/JoystickControllerImpl.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace ZNV::PrototypeTemplate {

JoystickControllerImpl::JoystickControllerImpl(Engine::Behaviour* host)
    : JoystickControllerImpl(host, 0.1f * static_cast<float>(Engine::Screen::Width())) {}

JoystickControllerImpl::JoystickControllerImpl(Engine::Behaviour* host, float radius) : _radius(radius) {
  StartOn(host);
}

void JoystickControllerImpl::DoOnTouchStart() {
  _centerPosition = Engine::Input::MousePosition();
}

void JoystickControllerImpl::DoOnTouching() {
  const Engine::Vector2 pointer = Engine::Input::MousePosition();
  _joystickPosition = (pointer - _centerPosition) / _radius;
  _magnitude = _joystickPosition.Magnitude();
  // Past the rim, the centre follows at one radius behind the pointer. With radius 100, centre (0,
  // 0) and pointer (150, 0), the offset 1.5 becomes direction (1, 0) and the centre moves to (50,
  // 0).
  if (_magnitude > 1.0f) {
    _joystickPosition = _joystickPosition.Normalized();
    _centerPosition = pointer - _joystickPosition * _radius;
  }
  _onJoystickInputReceived.Raise(_joystickPosition);
}

void JoystickControllerImpl::DoOnTouchEnd() {
  // Resets the stored direction without raising an event, so subscribers get no final zero.
  _joystickPosition = Engine::Vector2::Zero();
}

}  // namespace ZNV::PrototypeTemplate
