// Easing curves over 0..1: smooth starts and stops, arches and the overshooting eases.
#pragma once

#include <functional>

namespace Template::Game::Scripts::Essentials {

class Easing {
 public:
  using EaseFunc = std::function<float(float)>;

  static constexpr float C1 = 1.70158f;
  static constexpr float C3 = C1 + 1.0f;
  static constexpr float C4 = 2.0943952f;

  static float Flip(float x) { return 1.0f - x; }
  // x is ignored: the blend alone mixes the two results.
  static float Mix(float resFunc1, float resFunc2, float blend, float x);
  static float CrossFade(float resFunc1, float resFunc2, float x) {
    return resFunc2 * x + (1.0f - x) * resFunc1;
  }
  // x^n; 0 for n <= 0.
  static float SmoothStart(float x, int n);
  // 1 - (1 - x)^n; 1 for n <= 0.
  static float SmoothStop(float x, int n);
  // 4x - 4x^2: 0 at both ends, 1 at the middle.
  static float Arch(float x) { return 4.0f * x - 4.0f * x * x; }
  // Arches leaning to the end, to the start, and their product; each peaks at exactly 1.
  static float SmoothArchStart(float x, int n);
  static float SmoothArchStop(float x, int n);
  static float SmoothArchStep(float x, int n);
  static float EaseOutBack(float x);
  static float EaseOutElastic(float x);

 private:
  static float SmoothArchStartRatio(int n);
  static float SmoothArchStopRatio(int n);
  static float SmoothArchStepRatio(int n);
};

}  // namespace Template::Game::Scripts::Essentials
