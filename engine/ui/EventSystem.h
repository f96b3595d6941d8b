// Routes the pointer to the UI: answers whether a pointer is over a UI element, and delivers clicks (a press
// and a release over the same element) to the top-most element under the pointer when it takes clicks.
// Ray casts walk the enabled root canvases from the top (sort order, then hierarchy order) and, in each,
// the graphics from the last drawn to the first. Selectables are told when the mouse is over them and
// while a pointer that went down on them is held, for their tint. The ray cast of every frame (the hover)
// works in buffers kept between frames, so a still UI allocates nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class Graphic;
class HorizontalLayoutGroup;
class Selectable;

class EventSystem final : public Behaviour {
 public:
  // Pointer id of the mouse (touches use their finger ids).
  static constexpr int MousePointerId = -1;

  EventSystem() = default;

  // The active, enabled event system, or nullptr when the scene has none.
  static EventSystem* Current();

  // Every ray-cast target under `screenPoint` (pixels, origin bottom left), top-most first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
  // Whether the mouse (MousePointerId) or the touch with that finger id is over a ray-cast target.
  bool IsPointerOverGameObject(int pointerId = MousePointerId) const;

  // Raised after each click delivered to an interactable element (for a tap's sound).
  Event<>& OnClick() { return _onClick; }

  Selectable* CurrentSelected() const { return _selected.Get(); }
  // Moves the focus; the previously selected element is told.
  void SetSelected(Selectable* selectable);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // The selectable of the top-most ray-cast target under the point, if any.
  Selectable* ClickTarget(Vector2 screenPoint);
  void Press(int pointerId, Vector2 screenPoint);
  void Release(int pointerId, Vector2 screenPoint);
  void Hover(Selectable* target);

  Event<> _onClick;
  std::map<int, Ref<Selectable>> _pressed;
  Ref<Selectable> _hovered;
  Ref<Selectable> _selected;
  std::vector<HorizontalLayoutGroup*> _groups;
  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _graphics;
  // What the last hover test looked at: the mouse, the world's placement edits and the screen. While
  // they stay the same (nothing in the UI moved, appeared, vanished or changed what it lets through),
  // the same element is under the mouse and the test is not run again.
  struct HoverView {
    Vector2 Mouse;
    std::uint64_t Edits;
    int ScreenWidth;
    int ScreenHeight;
    bool operator==(const HoverView&) const = default;
  };
  std::optional<HoverView> _hoverView;
};

}  // namespace Engine
