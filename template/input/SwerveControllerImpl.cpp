/*
 * Measures the pointer's horizontal movement between passes, with the touch start setting the
 * first reference position.
 */
#include "template/input/SwerveControllerImpl.h"

#include "engine/platform/Screen.h"
#include "template/input/InputWrapper.h"

namespace ZNV::PrototypeTemplate {

SwerveControllerImpl::SwerveControllerImpl(Engine::Behaviour* host) {
  StartOn(host);
}

void SwerveControllerImpl::DoOnTouchStart() {
  _previousPositionX = InputWrapper::Position().x;
}

void SwerveControllerImpl::DoOnTouching() {
  _positionX = InputWrapper::Position().x;
  // Moving from x 200 to 250 on a screen 1000 pixels wide reports 0.05; moving left reports
  // negative values.
  _deltaPercentage = (_positionX - _previousPositionX) / static_cast<float>(Engine::Screen::Width());
  _onSwerveInputReceived.Raise(_deltaPercentage);
  _previousPositionX = _positionX;
}

}  // namespace ZNV::PrototypeTemplate
