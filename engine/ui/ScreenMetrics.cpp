/*
 * Holds a screen size and insets of its own in one shared state, which SetSize and SimulateInsets
 * change and the readers see at their next call. The safe area is derived on demand, so the two
 * can be set in either order.
 */
#include "engine/ui/ScreenMetrics.h"

#include <algorithm>

namespace Engine {

namespace {

struct ScreenState {
  int Width = ScreenMetrics::DefaultWidth;
  int Height = ScreenMetrics::DefaultHeight;
  SafeAreaInsets Insets;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int ScreenMetrics::Width() {
  return State().Width;
}
int ScreenMetrics::Height() {
  return State().Height;
}

void ScreenMetrics::SetSize(int width, int height) {
  // At least one pixel, so a caller can divide by the size.
  State().Width = std::max(1, width);
  State().Height = std::max(1, height);
}

Rect ScreenMetrics::SafeArea() {
  const ScreenState& s = State();
  const float w = static_cast<float>(s.Width);
  const float h = static_cast<float>(s.Height);
  const float left = std::clamp(s.Insets.Left, 0.0f, w);
  const float bottom = std::clamp(s.Insets.Bottom, 0.0f, h);
  // Negative insets count as 0 and do not widen the area beyond the screen.
  const float width = std::max(0.0f, w - left - std::max(0.0f, s.Insets.Right));
  const float height = std::max(0.0f, h - bottom - std::max(0.0f, s.Insets.Top));
  return {left, bottom, width, height};
}

void ScreenMetrics::SimulateInsets(const SafeAreaInsets& insets) {
  State().Insets = insets;
}

void ScreenMetrics::Reset() {
  // Brings back the default size as well as the empty insets.
  State() = ScreenState{};
}

}  // namespace Engine
