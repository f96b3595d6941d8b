// A UI element that takes clicks (buttons, input fields); it receives them from the event system when it
// is interactable and no canvas group above it says otherwise.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {

class Graphic;

// What the pointer is doing with a selectable, as its tint shows it.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The tint multiplied into the target graphic's colour in each state.
struct ColorBlock {
  Color Normal = Color::White();
  Color Highlighted{0.92f, 0.92f, 0.92f, 1.0f};
  Color Pressed{0.75f, 0.75f, 0.75f, 1.0f};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Active, enabled, interactable, and every enabled canvas group above it interactable.
  bool IsInteractable() const;

  // The graphic that shows the state through its tint (none by default).
  void SetTargetGraphic(Graphic* graphic);
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }
  // Disabled when not interactable; else pressed while a pointer that went down on it is held,
  // highlighted while the mouse is over it.
  SelectionState CurrentSelectionState() const;
  Color CurrentTint() const;

  // The event system tells the pointer's state.
  void SetHovered(bool hovered) { _hovered = hovered; }
  void SetPressed(bool pressed) { _pressed = pressed; }

  // A press and a release on this element.
  virtual void OnPointerClick() = 0;
  // Another element was clicked or focus moved away.
  virtual void OnDeselect() {}

 protected:
  Selectable() = default;

 private:
  bool _interactable = true;
  bool _hovered = false;
  bool _pressed = false;
  Ref<Graphic> _targetGraphic;
  ColorBlock _colors;
};

}  // namespace Engine
