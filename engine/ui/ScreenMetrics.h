// The screen's size in pixels and its safe area (the part not covered by notches and system bars).
// The windowed runner sets the size from the window; headless runs keep a phone-sized default.
#pragma once

#include "engine/ui/Rect.h"

namespace Engine {

struct SafeAreaInsets {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;
};

class ScreenMetrics {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;

  static int Width();
  static int Height();
  static void SetSize(int width, int height);

  // The safe area in pixels, origin at the bottom left: the whole screen unless insets are simulated.
  static Rect SafeArea();
  // Simulates a phone's insets (a notch at the top, a gesture bar at the bottom, ...).
  static void SimulateInsets(const SafeAreaInsets& insets);
  // Back to the default size and no insets.
  static void Reset();
};

}  // namespace Engine
