/*
 * Each shortcut gives To a getter and a setter for one property of an element, then names that
 * element as the tween's target. The lambdas hold the element by reference, so they may run only
 * while it lives.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

Tween AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  return To([&rect] { return rect.AnchoredPosition(); }, [&rect](Vector2 v) { rect.SetAnchoredPosition(v); },
            end, duration)
      .SetTarget(rect);
}

Tween AnchorPosX(RectTransform& rect, float end, float duration) {
  return To([&rect] { return rect.AnchoredPosition().x; },
            [&rect](float x) {
              // The y is read at every step instead of being captured once, so an AnchorPosY tween
              // can move the same rectangle at the same time.
              rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
            },
            end, duration)
      .SetTarget(rect);
}

Tween AnchorPosY(RectTransform& rect, float end, float duration) {
  return To([&rect] { return rect.AnchoredPosition().y; },
            [&rect](float y) {
              // Keeps the current x, for the same reason.
              rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
            },
            end, duration)
      .SetTarget(rect);
}

Tween FillAmount(Image& image, float end, float duration) {
  return To([&image] { return image.FillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, end,
            duration)
      .SetTarget(image);
}

Tween Fade(CanvasGroup& group, float end, float duration) {
  return To([&group] { return group.Alpha(); }, [&group](float v) { group.SetAlpha(v); }, end, duration)
      .SetTarget(group);
}

}  // namespace Engine::Tweens
