// A clickable element; its listeners run on every click while it is interactable.
#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable {
 public:
  Button();

  // Listeners stay until removed through the event or their connection.
  Event<>& OnClick() { return _onClick; }
  // Adds a callable listener; each call adds one more registration, which the connection ends.
  Connection AddListener(std::function<void()> listener);
  // The same on behalf of `owner`: the listener ends with it (a lambda that reaches the owner).
  Connection AddListener(const Object& owner, std::function<void()> listener);

  // Runs the listeners when interactable (what a click does).
  void OnPointerClick() override;

 private:
  Event<> _onClick;
};

}  // namespace Engine
