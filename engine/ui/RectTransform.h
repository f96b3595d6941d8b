// The UI rectangle of an object, beside its Transform: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta, all in canvas units; the Transform's local scale scales it about
// its pivot. The on-screen rectangle follows from the parents up to the canvas.
//
// The placement on the screen is kept between calls and worked out again only once something it rests on
// has changed: the rectangle's own values, its transform's parent or local scale, the parent rectangle's
// placement, or (for a canvas and a rectangle outside any canvas) the screen and the canvas scaling. While
// nothing in the world that can move a rectangle has changed (World::PlacementEdits) and the screen is the
// same, reading it costs no look at the parents: a still canvas is read at the price of a field.
//
// A rectangle places its object on the screen: lines and trails on it are drawn over the screen where the
// rectangle is drawn (see ScreenPlacement).
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenPlacement.h"

namespace Engine {

class Canvas;
class GameObject;
class Transform;

class RectTransform final : public Component, public ScreenPlacement {
 public:
  RectTransform();

  // The object's rectangle, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v) { Assign(_anchorMin, v); }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v) { Assign(_anchorMax, v); }
  void SetAnchors(Vector2 min, Vector2 max) {
    Assign(_anchorMin, min);
    Assign(_anchorMax, max);
  }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v) { Assign(_pivot, v); }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { Assign(_anchoredPosition, v); }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v) { Assign(_sizeDelta, v); }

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

  // Screen points: pixels with the origin at the bottom left, as Engine::Screen and the input report them.
  // Where the pivot is drawn.
  Vector2 ScreenPosition() const;
  // Moves the rectangle (its anchored position) so that its pivot is drawn at `pixel`, whatever the
  // canvas's scale and the parents' anchors, pivots and scales. A root canvas covers the screen and stays.
  void SetScreenPosition(Vector2 pixel);
  // The anchored position that draws the pivot at `pixel` (for a tween towards a screen point).
  Vector2 ScreenToAnchoredPosition(Vector2 pixel) const;
  // The centre of the drawn rectangle.
  Vector2 ScreenCenter() const;
  // A screen point in this rectangle's own units, measured from its pivot (the units of LocalRect), and
  // such a point on the screen.
  Vector2 ScreenToLocal(Vector2 pixel) const;
  Vector2 LocalToScreen(Vector2 local) const override;
  // Screen pixels per unit of this rectangle: the mean of both axes of ScreenScale, for widths.
  float PixelsPerUnit() const override;

  // Counts the changes to this rectangle's own values (anchors, pivot, anchored position, size delta), so
  // that a layout can tell whether anything it placed was changed since.
  std::uint64_t EditCount() const { return _edits; }

 private:
  friend class Canvas;

  struct Placement {
    Vector2 PivotOnScreen;
    // Pixels per unit of the parent's rectangle (what the anchored position moves in).
    Vector2 ParentScale;
    Vector2 Scale;
    Vector2 Size;
    Vector2 Pivot;
  };
  const Placement& Place() const;
  // Checks the hierarchy and the parents' placements, and works the placement out again where they changed.
  void PlaceAgain() const;
  // Finds the parent rectangle (and whether this is a root canvas) after the hierarchy changed.
  void Link(Transform* parent) const;
  void Compute(const Placement* parent) const;
  void AttachCanvas(Canvas& canvas);
  void Invalidate() const;
  void Assign(Vector2& field, Vector2 value);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
  std::uint64_t _edits = 0;

  // The kept placement and what it was worked out from.
  mutable Placement _placement;
  // The world's placement edits and the screen when the placement was last found right: while neither
  // changes, it is returned without a look up the hierarchy.
  mutable std::uint64_t _checkedEdits = 0;
  mutable int _checkedWidth = -1;
  mutable int _checkedHeight = -1;
  mutable std::uint64_t _version = 0;
  mutable bool _stale = true;
  mutable bool _linked = false;
  mutable bool _rootCanvas = false;
  mutable Ref<Transform> _parentTransform;
  mutable Ref<RectTransform> _parentRect;
  mutable std::uint64_t _parentVersion = 0;
  mutable Vector2 _localScale{1.0f, 1.0f};
  mutable int _screenWidth = 0;
  mutable int _screenHeight = 0;
  mutable Ref<Canvas> _canvas;
};

}  // namespace Engine
