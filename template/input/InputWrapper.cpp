/*
 * Merges the left mouse button and the first touch into per-frame flags by asking the input system
 * on each call. The NonUi flags combine a plain flag with OverUiElements. The one thing remembered
 * between calls is the latch, which OverUiElements sets and EventSystemActivated reads.
 */
#include "template/input/InputWrapper.h"

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace ZNV::PrototypeTemplate {

namespace {

using Engine::Input;
using Engine::TouchPhase;

// The event-system latch lives with the run, so that every run starts without it.
class EventSystemLatch final : public Engine::RuntimeModule {
 public:
  explicit EventSystemLatch(Engine::Runtime& runtime) { (void)runtime; }
  bool Seen = false;
};

bool FirstTouchIs(TouchPhase phase) {
  // The count is tested first, because touch 0 can be read only when there is at least one touch.
  return Input::TouchCount() > 0 && Input::GetTouch(0).Phase == phase;
}

}  // namespace

Engine::Vector2 InputWrapper::Position() {
  return Input::MousePosition();
}

bool InputWrapper::TouchStart() {
  return Input::GetMouseButtonDown(0) || FirstTouchIs(TouchPhase::Began);
}

bool InputWrapper::Touching() {
  return Input::GetMouseButton(0) ||
         (Input::TouchCount() > 0 && Input::GetTouch(0).Phase != TouchPhase::Ended);
}

bool InputWrapper::TouchEnd() {
  return Input::GetMouseButtonUp(0) || FirstTouchIs(TouchPhase::Ended);
}

bool InputWrapper::OverUiElements() {
  Engine::EventSystem* events = Engine::EventSystem::Current();
  // Until the latch is set, a missing event system returns early; the first call that finds one
  // sets it for the rest of the run.
  if (!EventSystemActivated()) {
    if (events == nullptr) {
      return false;
    }
    Engine::Runtime::Current().Module<EventSystemLatch>().Seen = true;
  }
  // Still needed once the latch is set, since the event system seen earlier may be gone.
  if (events == nullptr) {
    return false;
  }
  // The UI tracks pointers by id, so a touch is looked up by its finger and the mouse id serves
  // only when there are no touches.
  if (Input::TouchCount() > 0) {
    return events->IsPointerOverGameObject(Input::GetTouch(0).FingerId);
  }
  return events->IsPointerOverGameObject(Engine::EventSystem::MousePointerId);
}

bool InputWrapper::NonUiTouchStart() {
  return TouchStart() && !OverUiElements();
}

bool InputWrapper::NonUiTouching() {
  return Touching() && !OverUiElements();
}

bool InputWrapper::NonUiTouchEnd() {
  return TouchEnd() && !OverUiElements();
}

bool InputWrapper::EventSystemActivated() {
  // Outside a run there is no runtime to ask, so the answer is false.
  if (!Engine::Runtime::Exists()) {
    return false;
  }
  const EventSystemLatch* latch = Engine::Runtime::Current().FindModule<EventSystemLatch>();
  return latch != nullptr && latch->Seen;
}

}  // namespace ZNV::PrototypeTemplate
