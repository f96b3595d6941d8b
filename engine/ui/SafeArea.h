// The screen's safe area: the part not covered by notches and system bars, in pixels with the origin at the
// bottom left. The whole screen (Engine::Screen's size) unless phone insets are simulated.
#pragma once

#include "engine/ui/Rect.h"

namespace Engine {

struct SafeAreaInsets {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;
};

class SafeArea {
 public:
  static Rect Get();
  // Simulates a phone's insets (a notch at the top, a gesture bar at the bottom, ...).
  static void SimulateInsets(const SafeAreaInsets& insets);
  static const SafeAreaInsets& Insets();
  // No insets.
  static void Reset();
};

}  // namespace Engine
