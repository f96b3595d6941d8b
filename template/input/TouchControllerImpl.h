// The base of the template's input controllers: a per-frame step, run as a routine on a host component
// (so after the components' Update), turns the pointer's flags into three handler calls.
//
// One pass: a press off the UI starts a touch (DoOnTouchStart); while a touch is on, DoOnTouching; a
// release anywhere ends it (DoOnTouchEnd). A press and release in one frame thus gives start, touching and
// end in one pass; a press on a UI element starts nothing. A cancelled touch never ends by itself: the
// controller keeps calling DoOnTouching until a later release.
//
// The step ends with its host, or on its next frame once the controller is gone.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/LifeToken.h"
#include "engine/routines/Routine.h"
#include "template/input/ITouchController.h"

namespace ZNV::PrototypeTemplate {

class TouchControllerImpl : public virtual ITouchController {
 public:
  TouchControllerImpl(const TouchControllerImpl&) = delete;
  TouchControllerImpl& operator=(const TouchControllerImpl&) = delete;

  TouchEvent& OnTouchStart() override { return _onTouchStart; }
  TouchEvent& OnTouching() override { return _onTouching; }
  TouchEvent& OnTouchEnd() override { return _onTouchEnd; }

  // Lets the per-frame step end once the controller is gone.
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return _life.Life(); }

 protected:
  TouchControllerImpl() = default;

  virtual void DoOnTouchStart() = 0;
  virtual void DoOnTouching() = 0;
  virtual void DoOnTouchEnd() = 0;
  // The per-frame step; StartOn runs it.
  virtual Engine::Routine UpdateCoroutine();

  // Checks `host` (PreconditionException "Object is null") and starts UpdateCoroutine on it; its first
  // pass runs at once. Concrete controllers call it from their constructors.
  void StartOn(Engine::Behaviour* host);

  // Each raises the notification of its name.
  void CallOnTouchStart() const { _onTouchStart.Raise(); }
  void CallOnTouching() const { _onTouching.Raise(); }
  void CallOnTouchEnd() const { _onTouchEnd.Raise(); }

 private:
  static Engine::Routine TouchSteps(Engine::Ref<TouchControllerImpl> self);
  void Pass();

  TouchEvent _onTouchStart;
  TouchEvent _onTouching;
  TouchEvent _onTouchEnd;
  bool _touching = false;
  Engine::LifeToken _life;
};

}  // namespace ZNV::PrototypeTemplate
