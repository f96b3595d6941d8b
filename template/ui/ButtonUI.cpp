/*
 * Binds callbacks to a UI button and holds their connections for as long as the widget lives.
 */
#include "template/ui/ButtonUI.h"

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void ButtonUI::Wire(Engine::RectTransform& rect, Engine::Button& button) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _button = Engine::Ref<Engine::Button>(button);
}

void ButtonUI::Init(const Engine::Object& owner, std::function<void()> callback) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(callback);
  if (Engine::Button* button = _button.Get()) {
    // Kept in the list because a ScopedConnection disconnects when it is destroyed.
    _clicks.emplace_back(button->AddListener(owner, std::move(callback)));
  }
}

}  // namespace ZNV::PrototypeTemplate
