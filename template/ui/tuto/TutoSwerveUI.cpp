/*
 * Sweeps the hand with an endless tween on its rect and shows the trail meanwhile; Wire must come
 * first, as empty references are skipped.
 */
#include "template/ui/tuto/TutoSwerveUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZNV::PrototypeTemplate {

void TutoSwerveUI::Wire(Engine::RectTransform& rect, TutoTrailUI& trail) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _trail = Engine::Ref<TutoTrailUI>(trail);
}

void TutoSwerveUI::Show() {
  if (Engine::RectTransform* rect = _rect.Get()) {
    // The yoyo runs between this start and SweepX, so the start sets the left end.
    rect->SetAnchoredPosition({-SweepX, 0.0f});
    Engine::Tweens::AnchorPosX(*rect, SweepX, SweepSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  if (TutoTrailUI* trail = _trail.Get()) {
    trail->Show();
  }
}

void TutoSwerveUI::Hide() {
  if (TutoTrailUI* trail = _trail.Get()) {
    trail->Hide();
  }
  if (Engine::RectTransform* rect = _rect.Get()) {
    // The tween loops without end, so it has to be killed.
    Engine::Tweens::Kill(*rect);
  }
}

}  // namespace ZNV::PrototypeTemplate
