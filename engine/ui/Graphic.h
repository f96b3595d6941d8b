// Something a canvas draws (an image or a text): a colour, and whether pointer ray casts can hit it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Behaviour {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target);

  RectTransform& GetRectTransform() const { return *_rect; }
  // The root canvas this graphic is drawn on, or nullptr.
  Canvas* GetCanvas() const;
  // Active, enabled, and every canvas above it enabled.
  bool IsDrawn() const;
  // The colour's alpha times the alpha of the canvas groups above it.
  float DrawnAlpha() const;
  // The colour as drawn: tinted by the selectable that targets it, with the alpha of DrawnAlpha.
  Color DrawnColor() const;
  // Whether a pointer at `screenPoint` (pixels) hits it: drawn, a ray-cast target, inside its rectangle, and
  // not under a canvas group that lets ray casts through.
  bool Raycast(Vector2 screenPoint) const;

 protected:
  Graphic();
  // Showing or hiding a graphic changes what the pointer meets (see EventSystem).
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Selectable;
  RectTransform* _rect;
  Ref<const Selectable> _tintSource;
  Color _color = Color::White();
  bool _raycastTarget = true;
};

}  // namespace Engine
