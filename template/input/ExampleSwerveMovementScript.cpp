/*
 * Turns swerve events into sideways steps of the object and corrects the result against the x
 * limits. Awake builds the controller and subscribes Move, which does its stepping and correcting
 * through TranslateX.
 */
#include "template/input/ExampleSwerveMovementScript.h"

#include "engine/core/Transform.h"
#include "template/input/SwerveControllerImpl.h"
#include "template/input/TouchLogLines.h"

namespace ZNV::PrototypeTemplate {

ExampleSwerveMovementScript::ExampleSwerveMovementScript(const ExampleSwerveMovementSettings& settings)
    : _sensitivity(settings.Sensitivity), _minX(settings.MinX), _maxX(settings.MaxX) {}

void ExampleSwerveMovementScript::Awake() {
  _swerveController = std::make_unique<SwerveControllerImpl>(this);
  _swerveController->OnSwerveInputReceived().Subscribe(this, &ExampleSwerveMovementScript::Move);
  SubscribeTouchLogLines(*_swerveController, *this);
}

void ExampleSwerveMovementScript::Move(float screenPercentageDelta) {
  // With the default settings, a drag over a quarter of the screen gives 2 × 4 × 0.25 = 2 units.
  TranslateX(_sensitivity * (_maxX - _minX) * screenPercentageDelta);
  const Engine::Transform& transform = GetTransform();
  if (transform.Position().x < _minX) {
    TranslateX(_minX - transform.Position().x);
  }
  // The position is read again after each step. With the object's x axis along world x, a step
  // that ends at 3.5 with a limit of 2 is followed by one of -1.5.
  if (transform.Position().x > _maxX) {
    TranslateX(-(transform.Position().x - _maxX));
  }
}

void ExampleSwerveMovementScript::TranslateX(float distance) {
  Engine::Transform& transform = GetTransform();
  transform.Translate(transform.TransformDirection(Engine::Vector3(distance, 0.0f, 0.0f)));
}

}  // namespace ZNV::PrototypeTemplate
