// Swerve input from the pointer: on every frame of a touch (its first frame included, which reports 0),
// raises OnSwerveInputReceived with the pointer's x movement since the previous frame as a fraction of
// the screen width. A drag across the whole width within one frame reports 1.
//
// It raises none of the touch notifications of ITouchController.
#pragma once

#include "engine/core/Behaviour.h"
#include "template/input/ISwerveController.h"
#include "template/input/TouchControllerImpl.h"

namespace ZNV::PrototypeTemplate {

class SwerveControllerImpl final : public TouchControllerImpl, public ISwerveController {
 public:
  // Runs its per-frame step on `host` (its first pass at once) for as long as the host runs routines.
  // Throws PreconditionException "Object is null" for a null `host`.
  explicit SwerveControllerImpl(Engine::Behaviour* host);

  SwerveEvent& OnSwerveInputReceived() override { return _onSwerveInputReceived; }
  // The last value reported.
  float DeltaPercentage() const { return _deltaPercentage; }

 protected:
  void DoOnTouchStart() override;
  void DoOnTouching() override;
  void DoOnTouchEnd() override {}

 private:
  SwerveEvent _onSwerveInputReceived;
  float _previousPositionX = 0.0f;
  float _positionX = 0.0f;
  float _deltaPercentage = 0.0f;
};

}  // namespace ZNV::PrototypeTemplate
