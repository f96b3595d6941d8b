// A currency counter: shows the currency's value and follows its changes.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/services/ICurrency.h"

namespace ZNV::PrototypeTemplate {

class CurrencyUI final : public Engine::Behaviour {
 public:
  // rect: the counter's rectangle (the currency window slides it). text: shows the value.
  void Wire(Engine::RectTransform& rect, Engine::Text& text);

  Engine::RectTransform* Rect() const { return _rect.Get(); }
  // currency (must not be null: "Object is null"; must outlive this widget): shows its value now and
  // on every OnValueChanged. The subscription ends with this widget.
  void Init(ICurrency* currency);

 private:
  // Plain decimal digits, a leading minus sign for negative values.
  void SetCurrencyText(std::int32_t value);

  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Text> _text;
  ICurrency* _currency = nullptr;
};

}  // namespace ZNV::PrototypeTemplate
