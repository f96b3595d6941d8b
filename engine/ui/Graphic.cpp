/*
 * Works out the canvas a graphic belongs to, its colour as drawn and whether a pointer hits it, by
 * climbing the transform parents and asking GroupState for the groups' alpha and blocking.
 * Enabling, disabling and a changed ray-cast flag count as placement edits, because the event
 * system skips its hover test while that count stands still.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

Graphic::Graphic() : _rect(&RectTransform::Of(GetGameObject())) {}

void Graphic::SetRaycastTarget(bool target) {
  if (target != _raycastTarget) {
    _raycastTarget = target;
    World::Current().NotePlacementEdit();
  }
}

void Graphic::OnEnable() {
  World::Current().NotePlacementEdit();
}

void Graphic::OnDisable() {
  World::Current().NotePlacementEdit();
}

Canvas* Graphic::GetCanvas() const {
  Canvas* found = nullptr;
  for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) {
      // The climb goes on after a match, so with nested canvases the outermost one wins.
      found = c;
    }
  }
  return found;
}

bool Graphic::IsDrawn() const {
  if (!IsActiveAndEnabled()) {
    return false;
  }
  bool inCanvas = false;
  for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) {
      if (!c->Enabled()) {
        return false;
      }
      inCanvas = true;
    }
  }
  return inCanvas;
}

float Graphic::DrawnAlpha() const {
  return _color.a * GroupState::Of(GetGameObject()).Alpha;
}

Color Graphic::DrawnColor() const {
  Color c = _color;
  if (const Selectable* source = _tintSource.Get()) {
    const Color tint = source->CurrentTint();
    // The tint's alpha counts here but not in DrawnAlpha: colour 0.8, tint 0.5 and group 0.5 give
    // 0.2 here, 0.4 there.
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  c.a *= GroupState::Of(GetGameObject()).Alpha;
  return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!_raycastTarget || !IsDrawn()) {
    return false;
  }
  if (!_rect->ScreenRect().Contains(screenPoint)) {
    return false;
  }
  return GroupState::Of(GetGameObject()).BlocksRaycasts;
}

}  // namespace Engine
