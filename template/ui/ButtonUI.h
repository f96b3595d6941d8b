// A button with its rectangle (which the windows scale in and out).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ZNV::PrototypeTemplate {

class ButtonUI final : public Engine::Behaviour {
 public:
  // rect: the button's rectangle. button: the UI button whose clicks call the callbacks.
  void Wire(Engine::RectTransform& rect, Engine::Button& button);

  Engine::RectTransform* Rect() const { return _rect.Get(); }
  // Adds `callback` (must not be empty: "Object is null") to the button's clicks; it ends with this
  // widget. Listeners are not removed otherwise: calling Init twice makes one click call both callbacks.
  void Init(std::function<void()> callback) { Init(*this, std::move(callback)); }
  // The same for a callback that reaches `owner`: it ends with the owner or with this widget, whichever
  // goes first.
  void Init(const Engine::Object& owner, std::function<void()> callback);

 private:
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Button> _button;
  std::vector<Engine::ScopedConnection> _clicks;
};

}  // namespace ZNV::PrototypeTemplate
