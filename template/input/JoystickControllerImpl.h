// A virtual joystick under the pointer: centred where a touch goes down, it raises OnJoystickInputReceived
// on every frame of the touch with (pointer − centre) ÷ radius, limited to length 1. A pointer beyond the
// radius drags the centre along, so that it stays on the joystick's rim. The first value of a touch is
// (0, 0); nothing is raised at release, so listeners keep the last touching value.
//
// It raises none of the touch notifications of ITouchController.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "template/input/IJoystickController.h"
#include "template/input/TouchControllerImpl.h"

namespace ZNV::PrototypeTemplate {

class JoystickControllerImpl final : public TouchControllerImpl, public IJoystickController {
 public:
  // A radius of 0.1 × the screen width in pixels.
  explicit JoystickControllerImpl(Engine::Behaviour* host);
  // `radius`: the joystick's radius in screen pixels, greater than 0. Runs its per-frame step on `host`
  // (its first pass at once) for as long as the host runs routines. Throws PreconditionException
  // "Object is null" for a null `host`.
  JoystickControllerImpl(Engine::Behaviour* host, float radius);

  JoystickEvent& OnJoystickInputReceived() override { return _onJoystickInputReceived; }

  float Radius() const { return _radius; }
  // The joystick's centre in screen pixels (origin bottom left).
  Engine::Vector2 CenterPosition() const { return _centerPosition; }
  // The current output; (0, 0) after a release.
  Engine::Vector2 JoystickPosition() const { return _joystickPosition; }
  // The output's length before it was limited to 1; kept after a release.
  float Magnitude() const { return _magnitude; }

 protected:
  void DoOnTouchStart() override;
  void DoOnTouching() override;
  void DoOnTouchEnd() override;

 private:
  JoystickEvent _onJoystickInputReceived;
  float _radius;
  Engine::Vector2 _centerPosition;
  Engine::Vector2 _joystickPosition;
  float _magnitude = 0.0f;
};

}  // namespace ZNV::PrototypeTemplate
