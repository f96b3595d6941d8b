/*
 * Works out a selectable's state afresh from its flags and canvas groups on each call, then picks
 * the tint for it. The link to the target graphic is held on both sides, so changes must go
 * through SetTargetGraphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return IsActiveAndEnabled() && _interactable && GroupState::Of(GetGameObject()).Interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Unlinking first also makes a repeated call with the same graphic work: its link is cleared,
  // then set again.
  if (Graphic* previous = _targetGraphic.Get()) {
    previous->_tintSource.Reset();
  }
  _targetGraphic = Ref<Graphic>(graphic);
  if (graphic != nullptr) {
    graphic->_tintSource = Ref<const Selectable>(this);
  }
}

SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) {
    return SelectionState::Disabled;
  }
  // Pressed wins over hovered, since a held element is usually under the mouse too.
  if (_pressed) {
    return SelectionState::Pressed;
  }
  return _hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  switch (CurrentSelectionState()) {
    case SelectionState::Highlighted:
      return _colors.Highlighted;
    case SelectionState::Pressed:
      return _colors.Pressed;
    case SelectionState::Disabled:
      return _colors.Disabled;
    case SelectionState::Normal:
      break;
  }
  return _colors.Normal;
}

}  // namespace Engine
