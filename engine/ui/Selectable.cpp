#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return IsActiveAndEnabled() && _interactable && GroupState::Of(GetGameObject()).Interactable;
}

}  // namespace Engine
