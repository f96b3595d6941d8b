#include "template/input/TouchControllerImpl.h"

#include "kits/base_kit/utils/Precondition.h"
#include "template/input/InputWrapper.h"

namespace ZNV::PrototypeTemplate {

void TouchControllerImpl::StartOn(Engine::Behaviour* host) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(host);
  host->StartRoutine(UpdateCoroutine());
}

Engine::Routine TouchControllerImpl::UpdateCoroutine() {
  return TouchSteps(Engine::Ref<TouchControllerImpl>(this));
}

Engine::Routine TouchControllerImpl::TouchSteps(Engine::Ref<TouchControllerImpl> self) {
  while (TouchControllerImpl* controller = self.Get()) {
    controller->Pass();
    co_await Engine::NextFrame();
  }
}

void TouchControllerImpl::Pass() {
  if (InputWrapper::NonUiTouchStart()) {
    _touching = true;
    DoOnTouchStart();
  }
  if (_touching) {
    DoOnTouching();
  }
  // The end is any release, over the UI or not: a touch that started off the UI ends wherever it lifts.
  if (InputWrapper::TouchEnd() && _touching) {
    _touching = false;
    DoOnTouchEnd();
  }
}

}  // namespace ZNV::PrototypeTemplate
