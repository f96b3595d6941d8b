// A clickable element; its listeners run on every click while it is interactable.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable {
 public:
  Button();

  // Listeners stay until removed through the event.
  Event<>& OnClick() { return _onClick; }
  // Adds a callable listener; each call adds one more registration.
  void AddListener(std::function<void()> listener);

  // Runs the listeners when interactable (what a click does).
  void OnPointerClick() override;

 private:
  Event<> _onClick;
  int _listenerTokens = 0;
};

}  // namespace Engine
