/*
 * Turns a pointer click into one raise of the click event, or none while the button is not
 * interactable, and subscribes each listener under the button's own address or that of a given
 * owner.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Button::Button() {
  RectTransform::Of(GetGameObject());
}

Connection Button::AddListener(std::function<void()> listener) {
  return _onClick.Subscribe(static_cast<const void*>(this), std::move(listener));
}

Connection Button::AddListener(const Object& owner, std::function<void()> listener) {
  return _onClick.Subscribe(&owner, std::move(listener));
}

void Button::OnPointerClick() {
  if (IsInteractable()) {
    _onClick.Raise();
  }
}

}  // namespace Engine
