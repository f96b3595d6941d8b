// Tween shortcuts for UI elements; each tween's target is the element animated (the rectangle, the image or
// the canvas group), so Tweens::Kill(rect) reaches it.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

namespace Engine::Tweens {

Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
Tween FillAmount(Image& image, float end, float duration);
Tween Fade(CanvasGroup& group, float end, float duration);

}  // namespace Engine::Tweens
