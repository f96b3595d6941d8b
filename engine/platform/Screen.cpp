/*
 * Reads go through State, which falls back to shared defaults without a run, while setters go
 * through Changed, which requires one. The safe area is computed from the stored size and insets
 * on each call, so setters can come in any order.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct ScreenState {
  int Width = Screen::DefaultWidth;
  int Height = Screen::DefaultHeight;
  float Dpi = Screen::DefaultDpi;
  SafeAreaInsets Insets;
};

// Without a run, the default screen.
const ScreenState& State() {
  static const ScreenState defaults;
  RunModules* run = RunModules::CurrentOrNull();
  return run != nullptr ? run->Get<ScreenState>() : defaults;
}

ScreenState& Changed() {
  return RunModules::Current().Get<ScreenState>();
}

}  // namespace

int Screen::Width() {
  return State().Width;
}
int Screen::Height() {
  return State().Height;
}
float Screen::Dpi() {
  return State().Dpi;
}

// With 1080 by 1920 pixels, a top inset of 100 and a bottom inset of 50, the result is {0, 50,
// 1080, 1770}.
Rect Screen::SafeArea() {
  const ScreenState& state = State();
  // Negative sizes become 0, since clamp needs its upper bound not below its lower.
  const float w = static_cast<float>(std::max(state.Width, 0));
  const float h = static_cast<float>(std::max(state.Height, 0));
  const float left = std::clamp(state.Insets.Left, 0.0f, w);
  const float bottom = std::clamp(state.Insets.Bottom, 0.0f, h);
  // Overlapping insets give no width: 1080 - 800 - 400 is -120, raised to 0.
  const float width = std::max(0.0f, w - left - std::max(0.0f, state.Insets.Right));
  const float height = std::max(0.0f, h - bottom - std::max(0.0f, state.Insets.Top));
  return {left, bottom, width, height};
}

void Screen::SetSize(int width, int height) {
  Changed().Width = width;
  Changed().Height = height;
}

void Screen::SetDpi(float dpi) {
  Changed().Dpi = dpi;
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
  Changed().Insets = insets;
}

void Screen::Reset() {
  Changed() = ScreenState{};
}

}  // namespace Engine
