/*
 * Moves a panel and scales a button together to open or close the window. Both directions share
 * Animate, which ties the end of the transition to a single tween.
 */
#include "template/ui/EndLevelWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZNV::PrototypeTemplate {

void EndLevelWindow::WirePanel(Engine::RectTransform& panel, ButtonUI& button) {
  _panel = Engine::Ref<Engine::RectTransform>(panel);
  _button = Engine::Ref<ButtonUI>(button);
}

void EndLevelWindow::Init() {
  WindowClosed();
  if (ButtonUI* button = _button.Get()) {
    // Naming this window as owner ends the listener with it, so the captured pointer is not used
    // afterwards. Each Init adds another listener.
    button->Init(*this, [this] { NextLevel(); });
    if (Engine::RectTransform* rect = button->Rect()) {
      rect->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    }
  }
  if (Engine::RectTransform* panel = _panel.Get()) {
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, ClosedY});
  }
}

void EndLevelWindow::OpenInternal() {
  Animate(OpenedY, 1.0f, OpenTime, Engine::Ease::OutBack, true);
}

void EndLevelWindow::CloseInternal() {
  Animate(ClosedY, 0.0f, CloseTime, Engine::DefaultEase, false);
}

void EndLevelWindow::Animate(float panelY, float buttonScale, float duration, Engine::Ease buttonEase,
                             bool opening) {
  StopAnimations();
  // Both tweens run for the same duration, so one completion is enough. The button's replaces the
  // panel's here, and the panel's serves when there is no button; hooking both would end the
  // transition twice.
  Engine::Tween last;
  if (Engine::RectTransform* panel = _panel.Get()) {
    last = Engine::Tweens::AnchorPosY(*panel, panelY, duration).SetId(GetGameObject());
  }
  if (ButtonUI* button = _button.Get(); button != nullptr && button->Rect() != nullptr) {
    last = Engine::Tweens::Scale(button->Rect()->GetTransform(), buttonScale, duration)
               .SetEase(buttonEase)
               .SetId(GetGameObject());
  }
  // Neither part is there to animate: finish now, or the window would stay Opening or Closing.
  if (!last) {
    EndTransition(opening);
    return;
  }
  last.OnComplete(EndTransitionLater(opening));
}

}  // namespace ZNV::PrototypeTemplate
