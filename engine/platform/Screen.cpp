#include "engine/platform/Screen.h"

namespace Engine {

namespace {

struct ScreenState {
  int Width = Screen::DefaultWidth;
  int Height = Screen::DefaultHeight;
  float Dpi = Screen::DefaultDpi;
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

void Screen::SetSize(int width, int height) {
  State().Width = width;
  State().Height = height;
}

void Screen::SetDpi(float dpi) {
  State().Dpi = dpi;
}

void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace Engine
