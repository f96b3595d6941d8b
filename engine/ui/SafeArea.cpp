/*
 * Keeps one set of insets for the whole program and cuts them off the current screen size on each
 * call, so a resize needs no update here.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace Engine {

namespace {

SafeAreaInsets& State() {
  static SafeAreaInsets insets;
  return insets;
}

}  // namespace

Rect SafeArea::Get() {
  const SafeAreaInsets& insets = State();
  // Negative sizes become 0, as std::clamp needs its upper bound not below the lower.
  const float w = static_cast<float>(std::max(Screen::Width(), 0));
  const float h = static_cast<float>(std::max(Screen::Height(), 0));
  const float left = std::clamp(insets.Left, 0.0f, w);
  const float bottom = std::clamp(insets.Bottom, 0.0f, h);
  // Width 1000 with insets 50 and 30 leaves 920; insets wider than the screen leave 0.
  const float width = std::max(0.0f, w - left - std::max(0.0f, insets.Right));
  const float height = std::max(0.0f, h - bottom - std::max(0.0f, insets.Top));
  return {left, bottom, width, height};
}

void SafeArea::SimulateInsets(const SafeAreaInsets& insets) {
  State() = insets;
}

const SafeAreaInsets& SafeArea::Insets() {
  return State();
}

void SafeArea::Reset() {
  State() = SafeAreaInsets{};
}

}  // namespace Engine
