// An example scene component: builds a SwerveControllerImpl on itself when created and slides its object
// along its own x axis with the swerve input, kept within [MinX, MaxX] of world x. Its touch log lines
// (TouchLogLines.h) stay silent: the swerve controller raises no touch notifications.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "template/input/ISwerveController.h"

namespace ZNV::PrototypeTemplate {

// The component's scene settings.
struct ExampleSwerveMovementSettings {
  // Distance moved per full-width drag, as a multiple of the range's width (MaxX − MinX): with the
  // defaults a drag across the whole screen moves the object 8 units.
  float Sensitivity = 2.0f;
  // The smallest world x the object is allowed.
  float MinX = -2.0f;
  // The largest world x the object is allowed.
  float MaxX = 2.0f;
};

class ExampleSwerveMovementScript final : public Engine::Behaviour {
 public:
  explicit ExampleSwerveMovementScript(const ExampleSwerveMovementSettings& settings = {});

  // Moves the object along its own x axis by Sensitivity × (MaxX − MinX) × `screenPercentageDelta`,
  // then brings its world x back into [MinX, MaxX] along the same axis.
  void Move(float screenPercentageDelta);

 protected:
  void Awake() override;

 private:
  void TranslateX(float distance);

  float _sensitivity;
  float _minX;
  float _maxX;
  std::unique_ptr<ISwerveController> _swerveController;
};

}  // namespace ZNV::PrototypeTemplate
