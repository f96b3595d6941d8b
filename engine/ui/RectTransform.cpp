/*
 * Turns anchors, pivot, position and size delta into a placement on the screen, which the geometry
 * queries read through Place. Place returns the kept placement while the world's edit count and
 * the screen size stand still; otherwise PlaceAgain relinks the parent if needed, brings the
 * parent's placement up to date first, and calls Compute only if something this one rests on has
 * changed. Each Compute raises a version number, by which children notice that their parent moved.
 * Changes must therefore go through Assign or Invalidate, which mark this rectangle stale and
 * raise the world's count so that the others check again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
// a / b on each axis, 0 where b is 0 (a rectangle scaled to nothing has no points to tell apart).
Vector2 Div(Vector2 a, Vector2 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f};
}
}  // namespace

RectTransform::RectTransform() {
  // Children made before this rectangle look for their parent rectangle again.
  for (Transform* child : GetGameObject().GetTransform().Children()) {
    if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>()) {
      rect->_linked = false;
    }
  }
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) {
    return *existing;
  }
  return object.AddComponent<RectTransform>();
}

void RectTransform::AttachCanvas(Canvas& canvas) {
  _canvas = Ref<Canvas>(canvas);
  _linked = false;
}

RectTransform* RectTransform::ParentRect() const {
  // Called for its side effect: it relinks, so the two fields read next fit the present hierarchy.
  Place();
  return _rootCanvas ? nullptr : _parentRect.Get();
}

void RectTransform::Link(Transform* parent) const {
  // A destroyed canvas leaves a life token behind; unless it is reset, PlaceAgain would see a lost
  // canvas and relink on each check.
  if (_canvas.LifeToken() != nullptr && _canvas.Get() == nullptr) {
    _canvas.Reset();
  }
  _parentTransform = Ref<Transform>(parent);
  _parentRect =
      Ref<RectTransform>(parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr);
  const Canvas* canvas = _canvas.Get();
  _rootCanvas = canvas != nullptr && canvas->IsRootCanvas();
  _linked = true;
  _stale = true;
}

void RectTransform::Invalidate() const {
  _stale = true;
  // The edit count stays as it is, so a layout does not take this for a change to the rectangle's
  // own values.
  World::Current().NotePlacementEdit();
}

void RectTransform::Assign(Vector2& field, Vector2 value) {
  // Setting an equal value costs nothing: no recount, and no rectangle has to check its parents
  // again.
  if (field != value) {
    field = value;
    ++_edits;
    _stale = true;
    World::Current().NotePlacementEdit();
  }
}

const RectTransform::Placement& RectTransform::Place() const {
  // Read before the work, so an edit noted during it leaves the counts unequal and the next call
  // checks again.
  const std::uint64_t edits = World::Current().PlacementEdits();
  const int width = Screen::Width();
  const int height = Screen::Height();
  if (!_stale && _linked && edits == _checkedEdits && width == _checkedWidth && height == _checkedHeight) {
    return _placement;
  }
  PlaceAgain();
  _checkedEdits = edits;
  _checkedWidth = width;
  _checkedHeight = height;
  return _placement;
}

void RectTransform::PlaceAgain() const {
  Transform* parent = GetTransform().Parent();
  // When the old parent was destroyed and there is no new one, both pointers are null and compare
  // equal; the life token tells this from never having had a parent.
  const bool lostParent = parent == nullptr && _parentTransform.LifeToken() != nullptr;
  const bool lostParentRect = _parentRect.LifeToken() != nullptr && _parentRect.Get() == nullptr;
  const bool lostCanvas = _canvas.LifeToken() != nullptr && _canvas.Get() == nullptr;
  if (!_linked || parent != _parentTransform.Get() || lostParent || lostParentRect || lostCanvas) {
    Link(parent);
  }
  const Vector3& scale = GetTransform().LocalScale();
  if (scale.x != _localScale.x || scale.y != _localScale.y) {
    _localScale = {scale.x, scale.y};
    _stale = true;
  }
  if (const RectTransform* parentRect = _rootCanvas ? nullptr : _parentRect.Get()) {
    const Placement& p = parentRect->Place();
    // The parent may have been worked out earlier by another caller, so its version is compared
    // with the one last used here.
    if (_stale || parentRect->_version != _parentVersion) {
      _parentVersion = parentRect->_version;
      Compute(&p);
    }
  } else if (const int w = Screen::Width(), h = Screen::Height();
             _stale || w != _screenWidth || h != _screenHeight) {
    _screenWidth = w;
    _screenHeight = h;
    Compute(nullptr);
  }
}

void RectTransform::Compute(const Placement* parent) const {
  _stale = false;
  ++_version;
  const Vector2 screen{static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)};
  Placement p;
  if (parent != nullptr) {
    p = *parent;
  } else if (const Canvas* canvas = _canvas.Get()) {
    // A root canvas covers the screen.
    const float s = canvas->ScaleFactor();
    _placement = {screen * 0.5f, {1.0f, 1.0f}, {s, s}, screen / s, {0.5f, 0.5f}};
    return;
  } else {
    // Outside any canvas: placed in a screen-sized parent at the default canvas scale.
    const float s = Canvas::ScaleFactorFor({1080.0f, 1920.0f}, 0.5f);
    p = {screen * 0.5f, {s, s}, {s, s}, screen / s, {0.5f, 0.5f}};
  }
  const Vector2 span = Mul(_anchorMax - _anchorMin, p.Size);
  const Vector2 parentMin = -Mul(p.Pivot, p.Size);
  // Measured from the parent's pivot in its units. In a parent 400 wide with pivot 0.5, anchors 0
  // to 1, own pivot 0.5 and position 0 give -200 + 0 + 200 + 0 = 0; a size delta of -20 makes the
  // width 380.
  const Vector2 pivotLocal = parentMin + Mul(_anchorMin, p.Size) + Mul(span, _pivot) + _anchoredPosition;
  // The local scale goes into the own scale only, so scaling a rectangle leaves its pivot where it
  // was.
  _placement = {p.PivotOnScreen + Mul(pivotLocal, p.Scale), p.Scale, Mul(p.Scale, _localScale),
                span + _sizeDelta, _pivot};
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
  const Placement& p = Place();
  const Vector2 a = p.PivotOnScreen - Mul(Mul(p.Pivot, p.Size), p.Scale);
  const Vector2 b = a + Mul(p.Size, p.Scale);
  // A negative scale swaps the corners: pivot 0 at pixel 50, width 100 and scale -1 span -50 to
  // 50.
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vector2 RectTransform::ScreenPosition() const {
  return Place().PivotOnScreen;
}

Vector2 RectTransform::ScreenToAnchoredPosition(Vector2 pixel) const {
  const Placement& p = Place();
  if (_rootCanvas || (_canvas.Get() != nullptr && _parentRect.Get() == nullptr)) {
    return _anchoredPosition;
  }
  // Divided by the parent's scale, since the anchored position moves in the parent's units: 30
  // pixels at scale 2 are 15 units. On an axis with scale 0 the position stays.
  return _anchoredPosition + Div(pixel - p.PivotOnScreen, p.ParentScale);
}

void RectTransform::SetScreenPosition(Vector2 pixel) {
  SetAnchoredPosition(ScreenToAnchoredPosition(pixel));
}

Vector2 RectTransform::ScreenCenter() const {
  const Placement& p = Place();
  return p.PivotOnScreen + Mul(Mul(Vector2{0.5f, 0.5f} - p.Pivot, p.Size), p.Scale);
}

Vector2 RectTransform::ScreenToLocal(Vector2 pixel) const {
  const Placement& p = Place();
  return Div(pixel - p.PivotOnScreen, p.Scale);
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  const Placement& p = Place();
  return p.PivotOnScreen + Mul(local, p.Scale);
}

float RectTransform::PixelsPerUnit() const {
  // Absolute values, so that a mirrored axis does not cancel the other: 2 and -3 give 2.5.
  const Vector2 s = Place().Scale;
  return (std::abs(s.x) + std::abs(s.y)) * 0.5f;
}

}  // namespace Engine
