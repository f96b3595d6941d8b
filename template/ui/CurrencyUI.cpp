/*
 * Mirrors a currency's value into a text element, first directly and then through the currency's
 * change event.
 */
#include "template/ui/CurrencyUI.h"

#include <string>

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void CurrencyUI::Wire(Engine::RectTransform& rect, Engine::Text& text) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _text = Engine::Ref<Engine::Text>(text);
}

void CurrencyUI::Init(ICurrency* currency) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(currency);
  _currency = currency;
  // The subscription below reports later changes only, so the starting value is written here.
  SetCurrencyText(currency->Value());
  currency->OnValueChanged().Subscribe(this, &CurrencyUI::SetCurrencyText);
}

void CurrencyUI::SetCurrencyText(std::int32_t value) {
  if (Engine::Text* text = _text.Get()) {
    text->SetText(std::to_string(value));
  }
}

}  // namespace ZNV::PrototypeTemplate
