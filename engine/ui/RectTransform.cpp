#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) {
    return *existing;
  }
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
    return nullptr;
  }
  Transform* parent = GetTransform().Parent();
  return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform::Placement RectTransform::Place() const {
  const Vector3& local = GetTransform().LocalScale();
  const Vector2 localScale{local.x, local.y};
  const RectTransform* parent = ParentRect();
  const Canvas* canvas = GetComponent<Canvas>();
  const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (parent == nullptr && canvas != nullptr) {
    // A root canvas covers the screen.
    const float s = canvas->ScaleFactor();
    return {screen * 0.5f, {s, s}, screen / s, {0.5f, 0.5f}};
  }
  Placement p;
  if (parent != nullptr) {
    p = parent->Place();
  } else {
    // Outside any canvas: placed in a screen-sized parent at the default canvas scale.
    const float s = Canvas::ScaleFactorFor({1080.0f, 1920.0f}, 0.5f);
    p = {screen * 0.5f, {s, s}, screen / s, {0.5f, 0.5f}};
  }
  const Vector2 span = Mul(_anchorMax - _anchorMin, p.Size);
  const Vector2 parentMin = -Mul(p.Pivot, p.Size);
  const Vector2 pivotLocal = parentMin + Mul(_anchorMin, p.Size) + Mul(span, _pivot) + _anchoredPosition;
  return {p.PivotOnScreen + Mul(pivotLocal, p.Scale), Mul(p.Scale, localScale), span + _sizeDelta, _pivot};
}

Vector2 RectTransform::Size() const {
  return Place().Size;
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ScreenScale() const {
  return Place().Scale;
}

Rect RectTransform::ScreenRect() const {
  const Placement p = Place();
  const Vector2 a = p.PivotOnScreen - Mul(Mul(p.Pivot, p.Size), p.Scale);
  const Vector2 b = a + Mul(p.Size, p.Scale);
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace Engine
