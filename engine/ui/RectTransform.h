// The UI rectangle of an object, beside its Transform: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta, all in canvas units; the Transform's local scale scales it about
// its pivot. The on-screen rectangle follows from the parents up to the canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

class RectTransform final : public Component {
 public:
  RectTransform() = default;

  // The object's rectangle, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v) { _pivot = v; }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

  // The parent's rectangle, or nullptr for a canvas root (or an object outside any canvas).
  RectTransform* ParentRect() const;

  // Size in canvas units (anchor span plus size delta), unscaled.
  Vector2 Size() const;
  // The rectangle in its own units, relative to the pivot (as the editor shows it).
  Rect LocalRect() const;
  // The rectangle on the screen, in pixels with the origin at the bottom left.
  Rect ScreenRect() const;
  // Screen pixels per unit of this rectangle, on each axis (canvas scale times the local scales).
  Vector2 ScreenScale() const;

 private:
  struct Placement {
    Vector2 PivotOnScreen;
    Vector2 Scale;
    Vector2 Size;
    Vector2 Pivot;
  };
  Placement Place() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
