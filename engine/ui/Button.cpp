#include "engine/ui/Button.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return IsActiveAndEnabled() && _interactable && GroupState::Of(GetGameObject()).Interactable;
}

Button::Button() {
  RectTransform::Of(GetGameObject());
}

void Button::AddListener(std::function<void()> listener) {
  // Every callable gets its own token, so registering the same lambda twice keeps both.
  _onClick.Subscribe(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(++_listenerTokens)),
                     std::move(listener));
}

void Button::OnPointerClick() {
  if (IsInteractable()) {
    _onClick.Raise();
  }
}

}  // namespace Engine
