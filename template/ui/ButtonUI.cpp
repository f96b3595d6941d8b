/*
 * Binds click callbacks to a wired button; Wire must run before Init, because Init adds nothing
 * while the button reference is empty.
 */
#include "template/ui/ButtonUI.h"

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void ButtonUI::Wire(Engine::RectTransform& rect, Engine::Button& button) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _button = Engine::Ref<Engine::Button>(button);
}

void ButtonUI::Init(std::function<void()> callback) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(callback);
  if (Engine::Button* button = _button.Get()) {
    button->AddListener(*this, std::move(callback));
  }
}

}  // namespace ZNV::PrototypeTemplate
