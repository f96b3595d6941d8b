#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

namespace {

struct ScreenState {
  int Width = Screen::DefaultWidth;
  int Height = Screen::DefaultHeight;
  float Dpi = Screen::DefaultDpi;
  SafeAreaInsets Insets;
};

ScreenState& State() {
  static ScreenState state;
  return state;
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

Rect Screen::SafeArea() {
  const ScreenState& state = State();
  const float w = static_cast<float>(std::max(state.Width, 0));
  const float h = static_cast<float>(std::max(state.Height, 0));
  const float left = std::clamp(state.Insets.Left, 0.0f, w);
  const float bottom = std::clamp(state.Insets.Bottom, 0.0f, h);
  const float width = std::max(0.0f, w - left - std::max(0.0f, state.Insets.Right));
  const float height = std::max(0.0f, h - bottom - std::max(0.0f, state.Insets.Top));
  return {left, bottom, width, height};
}

void Screen::SetSize(int width, int height) {
  State().Width = width;
  State().Height = height;
}

void Screen::SetDpi(float dpi) {
  State().Dpi = dpi;
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
  State().Insets = insets;
}

void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace Engine
