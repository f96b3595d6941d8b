// A window with a currency counter that slides in from the right.
#pragma once

#include "engine/core/Ref.h"
#include "template/services/ICurrency.h"
#include "template/ui/CurrencyUI.h"
#include "template/ui/WindowImpl.h"

namespace ZNV::PrototypeTemplate {

class CurrencyWindow final : public WindowImpl {
 public:
  // Counter anchored X before the first opening, when open and after a closing.
  static constexpr float InitX = 350.0f;
  static constexpr float OpenedX = 0.0f;
  static constexpr float ClosedX = 300.0f;
  static constexpr float OpenTime = 0.35f;
  static constexpr float CloseTime = 0.2f;

  // currencyUI: the counter, whose rectangle slides.
  void Wire(CurrencyUI& currencyUI) { _currencyUI = Engine::Ref<CurrencyUI>(currencyUI); }

  // Starts Closed; currency (must not be null: "Object is null"; must outlive the window) is shown by the
  // counter, which waits at InitX.
  void Init(ICurrency* currency);
  CurrencyUI* GetCurrencyUI() const { return _currencyUI.Get(); }

 protected:
  // Counter to OpenedX in OpenTime, then WindowOpened.
  void OpenInternal() override { Slide(OpenedX, OpenTime, true); }
  // Counter to ClosedX in CloseTime, then WindowClosed.
  void CloseInternal() override { Slide(ClosedX, CloseTime, false); }

 private:
  void Slide(float x, float duration, bool opening);

  Engine::Ref<CurrencyUI> _currencyUI;
  ICurrency* _currency = nullptr;
};

}  // namespace ZNV::PrototypeTemplate
