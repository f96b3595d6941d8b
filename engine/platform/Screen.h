// The screen's facts: size in pixels, density and safe area, kept by the run (every run starts with the
// defaults, and so do reads outside a run; changes need a run). Headless runs have a fixed phone-like
// portrait screen without insets; the windowed runner sets the window's size and any simulated insets.
#pragma once

#include "engine/math/Rect.h"

namespace Engine {

// Pixels along each edge covered by notches and system bars.
struct SafeAreaInsets {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;
};

class Screen {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;
  static constexpr float DefaultDpi = 440.0f;

  static int Width();
  static int Height();
  // Dots per inch; 0 when unknown.
  static float Dpi();
  // The part of the screen not covered by the insets, in pixels with the origin at the bottom left.
  static Rect SafeArea();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Simulates a phone's insets (a notch at the top, a gesture bar at the bottom, ...).
  static void SetSafeAreaInsets(const SafeAreaInsets& insets);
  // The default size and density, no insets.
  static void Reset();
};

}  // namespace Engine
