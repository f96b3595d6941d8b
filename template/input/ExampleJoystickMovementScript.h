// An example scene component: builds a JoystickControllerImpl on itself when created (radius 0.1 × the
// screen width) and walks its object on its own x–z plane with the joystick: the joystick's x moves it
// along its own x, the joystick's y along its own z (forward); it never rises. Its touch log lines
// (TouchLogLines.h) stay silent: the joystick controller raises no touch notifications.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "template/input/IJoystickController.h"

namespace ZNV::PrototypeTemplate {

// The component's scene settings.
struct ExampleJoystickMovementSettings {
  // World units per second at full deflection.
  float Speed = 3.0f;
};

class ExampleJoystickMovementScript final : public Engine::Behaviour {
 public:
  explicit ExampleJoystickMovementScript(const ExampleJoystickMovementSettings& settings = {});

  // Moves the object along its own axes by (direction.x, 0, direction.y) × Speed × the last frame's
  // scaled duration in seconds.
  void Move(Engine::Vector2 direction);

 protected:
  void Awake() override;

 private:
  float _speed;
  std::unique_ptr<IJoystickController> _joystickController;
};

}  // namespace ZNV::PrototypeTemplate
