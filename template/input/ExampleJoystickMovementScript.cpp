/*
 * Feeds a joystick controller's direction events into the movement of its own object. Awake builds
 * the controller with the component as host and subscribes Move, so each event moves the object by
 * one frame's step.
 */
#include "template/input/ExampleJoystickMovementScript.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "template/input/JoystickControllerImpl.h"
#include "template/input/TouchLogLines.h"

namespace ZNV::PrototypeTemplate {

ExampleJoystickMovementScript::ExampleJoystickMovementScript(const ExampleJoystickMovementSettings& settings)
    : _speed(settings.Speed) {}

void ExampleJoystickMovementScript::Awake() {
  const float radius = 0.1f * static_cast<float>(Engine::Screen::Width());
  _joystickController = std::make_unique<JoystickControllerImpl>(this, radius);
  _joystickController->OnJoystickInputReceived().Subscribe(this, &ExampleJoystickMovementScript::Move);
  SubscribeTouchLogLines(*_joystickController, *this);
}

void ExampleJoystickMovementScript::Move(Engine::Vector2 direction) {
  Engine::Transform& transform = GetTransform();
  // The joystick's y becomes z. With speed 3, direction (0, 1) and a frame of 0.02 s, the step is
  // (0, 0, 0.06), still in the object's own axes.
  const Engine::Vector3 local =
      Engine::Vector3(direction.x, 0.0f, direction.y) * _speed * Engine::Time::DeltaTime();
  transform.Translate(transform.TransformDirection(local));
}

}  // namespace ZNV::PrototypeTemplate
