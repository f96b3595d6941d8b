// One pointer read as per-frame flags: the left mouse button, or the first touch on the screen. The NonUi
// variants leave out presses over a UI element, so that taps on buttons are not gameplay input.
#pragma once

#include "engine/math/Vector2.h"

namespace ZNV::PrototypeTemplate {

class InputWrapper {
 public:
  InputWrapper() = delete;

  // The mouse position in screen pixels, origin at the bottom left (the first touch's on touch screens).
  static Engine::Vector2 Position();
  // Mouse button 0 went down this frame, or the first touch began.
  static bool TouchStart();
  // Mouse button 0 is held, or the first touch has not ended (a cancelled touch still counts).
  static bool Touching();
  // Mouse button 0 went up this frame, or the first touch ended (a cancelled touch does not).
  static bool TouchEnd();
  // The first touch's finger, or the mouse when there is no touch, is over a UI element. False while the
  // run has never had a UI event system, and whenever it has none.
  static bool OverUiElements();
  // Each flag, and not over a UI element; the UI is only asked when the flag is set.
  static bool NonUiTouchStart();
  static bool NonUiTouching();
  static bool NonUiTouchEnd();

  // Whether this run has seen a UI event system (set by OverUiElements, never cleared).
  static bool EventSystemActivated();
};

}  // namespace ZNV::PrototypeTemplate
