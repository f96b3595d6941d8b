/*
 * Slides a currency counter sideways to open and close the window; the end of the slide completes
 * the status change.
 */
#include "template/ui/CurrencyWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void CurrencyWindow::Init(ICurrency* currency) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(currency);
  WindowClosed();
  _currency = currency;
  if (CurrencyUI* ui = _currencyUI.Get()) {
    ui->Init(currency);
    if (Engine::RectTransform* rect = ui->Rect()) {
      // Only X moves. The first opening therefore travels from 350 to 0, later full ones from 300.
      rect->SetAnchoredPosition({InitX, rect->AnchoredPosition().y});
    }
  }
}

void CurrencyWindow::Slide(float x, float duration, bool opening) {
  // A close may arrive during the opening slide; two tweens must not drive the same X.
  StopAnimations();
  CurrencyUI* ui = _currencyUI.Get();
  Engine::RectTransform* rect = ui != nullptr ? ui->Rect() : nullptr;
  if (rect == nullptr) {
    // With nothing to slide, no tween would ever complete, so the transition ends at once.
    EndTransition(opening);
    return;
  }
  Engine::Tweens::AnchorPosX(*rect, x, duration)
      .SetId(GetGameObject())
      .OnComplete(EndTransitionLater(opening));
}

}  // namespace ZNV::PrototypeTemplate
