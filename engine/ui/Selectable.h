// A UI element that takes clicks (buttons, input fields); it receives them from the event system when it
// is interactable and no canvas group above it says otherwise.
#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class Selectable : public Behaviour {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Active, enabled, interactable, and every enabled canvas group above it interactable.
  bool IsInteractable() const;

  // A press and a release on this element.
  virtual void OnPointerClick() = 0;
  // Another element was clicked or focus moved away.
  virtual void OnDeselect() {}

 protected:
  Selectable() = default;

 private:
  bool _interactable = true;
};

}  // namespace Engine
