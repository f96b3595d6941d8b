/*
 * Turns mouse and touch input into hover, press and click calls on selectables. Update settles
 * hover first, then handles the mouse button if there are no touches, then each touch. Mouse and
 * fingers share Press and Release, which remember the pressed element per pointer id in _pressed.
 * ClickTarget does the hit test for hover, press and release, and lays out the canvases first so
 * that it tests current rectangles.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/run/RunModules.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

EventSystem* EventSystem::Current() {
  if (RunModules::CurrentOrNull() == nullptr) {
    return nullptr;
  }
  for (EventSystem* e : FindObjectsOfType<EventSystem>()) {
    if (e->IsActiveAndEnabled()) {
      return e;
    }
  }
  return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<Graphic*> hits;
  if (RunModules::CurrentOrNull() == nullptr) {
    return hits;
  }
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
    const std::vector<Graphic*> graphics = canvas->GetComponentsInChildren<Graphic>();
    // Walks backwards so that graphics later in the list, which lie on top, come first among the
    // hits.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      if ((*it)->Raycast(screenPoint)) {
        hits.push_back(*it);
      }
    }
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == MousePointerId) {
    return !RaycastAll(Input::MousePosition()).empty();
  }
  for (const Touch& t : Input::Touches()) {
    if (t.FingerId == pointerId) {
      return !RaycastAll(t.Position).empty();
    }
  }
  return false;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* previous = _selected.Get();
  if (previous == selectable) {
    return;
  }
  // Stored before OnDeselect runs, so a handler that asks for the selection already gets the new
  // one.
  _selected = Ref<Selectable>(selectable);
  if (previous != nullptr) {
    previous->OnDeselect();
  }
}

Selectable* EventSystem::ClickTarget(Vector2 screenPoint) {
  Canvas::ForceUpdateCanvases(_groups);
  Canvas::RootCanvasesTopFirst(_canvases);
  for (const Canvas* canvas : _canvases) {
    _graphics.clear();
    canvas->GetGameObject().GetComponentsInChildren(_graphics);
    for (auto it = _graphics.rbegin(); it != _graphics.rend(); ++it) {
      // The top-most hit decides: an element below it never gets the click.
      if ((*it)->Raycast(screenPoint)) {
        // Gives nullptr when the hit graphic has no Selectable on it or above it, so a plain image
        // in front blocks the click.
        return (*it)->GetComponentInParent<Selectable>();
      }
    }
  }
  return nullptr;
}

void EventSystem::Press(int pointerId, Vector2 screenPoint) {
  Selectable* target = ClickTarget(screenPoint);
  if (Selectable* previous = _pressed[pointerId].Get()) {
    previous->SetPressed(false);
  }
  // Stored even when nothing was hit; the matching Release then finds an empty entry, erases it
  // and clicks nothing.
  _pressed[pointerId] = Ref<Selectable>(target);
  if (target != nullptr) {
    target->SetPressed(true);
  }
  // Pressing anywhere but on the selected element clears the selection; the pressed element is not
  // selected here.
  if (target != _selected.Get()) {
    SetSelected(nullptr);
  }
}

void EventSystem::Release(int pointerId, Vector2 screenPoint) {
  const auto it = _pressed.find(pointerId);
  if (it == _pressed.end()) {
    return;
  }
  Selectable* pressed = it->second.Get();
  // Erased before any element is called, so the pointer no longer counts as pressed when click
  // listeners run.
  _pressed.erase(it);
  if (pressed != nullptr) {
    pressed->SetPressed(false);
  }
  // A click needs the release to land on the same selectable as the press; dragging off it and
  // letting go only ends the pressed look.
  if (pressed != nullptr && ClickTarget(screenPoint) == pressed && pressed->IsInteractable()) {
    pressed->OnPointerClick();
    _onClick.Raise();
  }
}

void EventSystem::Hover(Selectable* target) {
  Selectable* previous = _hovered.Get();
  if (previous == target) {
    return;
  }
  if (previous != nullptr) {
    previous->SetHovered(false);
  }
  _hovered = Ref<Selectable>(target);
  if (target != nullptr) {
    target->SetHovered(true);
  }
}

void EventSystem::Update() {
  const Vector2 mouse = Input::MousePosition();
  if (Input::TouchCount() == 0) {
    const HoverView view{mouse, World::Current().PlacementEdits(), Screen::Width(), Screen::Height()};
    // A still mouse repeats the hit test only when the edit count or the screen size changes, so
    // whatever alters what the pointer meets must count as an edit or hover goes stale.
    if (_hoverView != view) {
      Hover(ClickTarget(mouse));
      // Read after the test: laying out the canvases before it counts as edits too.
      _hoverView = HoverView{mouse, World::Current().PlacementEdits(), Screen::Width(), Screen::Height()};
    }
  } else {
    Hover(nullptr);
    // Forgetting the view forces a fresh hover test once the touches are gone, even if the mouse
    // has not moved.
    _hoverView.reset();
  }
  if (Input::TouchCount() == 0) {
    if (Input::GetMouseButtonDown(0)) {
      Press(MousePointerId, mouse);
    }
    if (Input::GetMouseButtonUp(0)) {
      Release(MousePointerId, mouse);
    }
  }
  for (const Touch& t : Input::Touches()) {
    switch (t.Phase) {
      case TouchPhase::Began:
        Press(t.FingerId, t.Position);
        break;
      case TouchPhase::Ended:
        Release(t.FingerId, t.Position);
        break;
      case TouchPhase::Canceled:
        // A canceled touch drops its press without a hit test, so no click follows.
        if (const auto it = _pressed.find(t.FingerId); it != _pressed.end()) {
          if (Selectable* pressed = it->second.Get()) {
            pressed->SetPressed(false);
          }
          _pressed.erase(it);
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

void EventSystem::OnDisable() {
  // Releases every held element without clicking; otherwise they would stay pressed while no
  // Update runs to release them.
  for (const auto& [id, pressed] : _pressed) {
    if (Selectable* s = pressed.Get()) {
      s->SetPressed(false);
    }
  }
  _pressed.clear();
  Hover(nullptr);
  _hoverView.reset();
}

}  // namespace Engine
