// The screen's facts: size in pixels and density. Headless runs have a fixed phone-like portrait screen;
// the windowed runner sets the window's.
#pragma once

namespace Engine {

class Screen {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;
  static constexpr float DefaultDpi = 440.0f;

  static int Width();
  static int Height();
  // Dots per inch; 0 when unknown.
  static float Dpi();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void Reset();
};

}  // namespace Engine
