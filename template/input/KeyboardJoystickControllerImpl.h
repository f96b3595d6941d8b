// Joystick output from the four arrow keys, read once per frame: while any arrow is held, it raises
// OnJoystickInputReceived with the held direction normalised to length 1 (opposite arrows cancel, and a
// cancelled direction raises nothing).
//
// Its touch notifications follow the keys in their own order: on the first frame an arrow is held, start
// then end; on each further held frame, end; on the first frame with none held, touching. Listeners that
// expect start, touching, end (the touch controllers' order) must not rely on it here.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "template/input/IJoystickController.h"
#include "template/input/TouchControllerImpl.h"

namespace ZNV::PrototypeTemplate {

class KeyboardJoystickControllerImpl final : public TouchControllerImpl, public IJoystickController {
 public:
  // Runs its per-frame step on `host` (its first pass at once) for as long as the host runs routines.
  // Throws PreconditionException "Object is null" for a null `host`.
  explicit KeyboardJoystickControllerImpl(Engine::Behaviour* host);

  JoystickEvent& OnJoystickInputReceived() override { return _onJoystickInputReceived; }
  // The current output; (0, 0) while no direction is held.
  Engine::Vector2 JoystickPosition() const { return _joystickPosition; }

 protected:
  void DoOnTouchStart() override { CallOnTouchStart(); }
  void DoOnTouching() override { CallOnTouching(); }
  void DoOnTouchEnd() override { CallOnTouchEnd(); }
  Engine::Routine UpdateCoroutine() override;

 private:
  static Engine::Routine KeySteps(Engine::Ref<KeyboardJoystickControllerImpl> self);
  void Pass();

  JoystickEvent _onJoystickInputReceived;
  // An arrow was held on the previous pass.
  bool _touching = false;
  Engine::Vector2 _joystickPosition;
  bool _left = false;
  bool _right = false;
  bool _up = false;
  bool _down = false;
  bool _any = false;
};

}  // namespace ZNV::PrototypeTemplate
