/*
 * Builds the curves from whole-number powers. The arches are raw polynomials multiplied by a
 * ratio, the inverse of their own maximum, which brings the peak to 1.
 */
#include "game/essentials/Easing.h"

#include <algorithm>
#include <cmath>

namespace Template::Game::Scripts::Essentials {

namespace {

float Power(float x, int n) {
  float result = 1.0f;
  for (int i = 0; i < n; ++i) {
    result *= x;
  }
  return result;
}

}  // namespace

float Easing::Mix(float resFunc1, float resFunc2, float blend, float x) {
  (void)x;
  return resFunc2 * blend + (1.0f - blend) * resFunc1;
}

float Easing::SmoothStart(float x, int n) {
  // The guard matters: for n <= 0 Power would give 1, not 0.
  return n <= 0 ? 0.0f : Power(x, n);
}

float Easing::SmoothStop(float x, int n) {
  return n <= 0 ? 1.0f : 1.0f - Power(1.0f - x, n);
}

// x^(n+1) - x^(n+2) is greatest at x = (n+1)/(n+2). For n = 1 that is 2/3, where four times the
// difference is 16/27, so the ratio is 27/16.
float Easing::SmoothArchStartRatio(int n) {
  const float p = static_cast<float>(n + 1) / static_cast<float>(n + 2);
  return 1.0f / (4.0f * Power(p, n + 1) - 4.0f * Power(p, n + 2));
}

// The mirror image of the start arch, with its peak at 1/(n+2): 1/3 for n = 1.
float Easing::SmoothArchStopRatio(int n) {
  const float a = 1.0f / static_cast<float>(n + 2);
  const float b = 1.0f - a;
  return 1.0f / (4.0f * a * Power(b, n) - 4.0f * a * a * Power(b, n));
}

// The two arches mirror each other, so their product peaks at the middle.
float Easing::SmoothArchStepRatio(int n) {
  return 1.0f / (SmoothArchStart(0.5f, n) * SmoothArchStop(0.5f, n));
}

float Easing::SmoothArchStart(float x, int n) {
  const int m = std::max(n, 1);
  return SmoothArchStartRatio(m) * (4.0f * Power(x, m + 1) - 4.0f * Power(x, m + 2));
}

float Easing::SmoothArchStop(float x, int n) {
  const int m = std::max(n, 1);
  const float tail = Power(1.0f - x, m);
  return SmoothArchStopRatio(m) * (4.0f * x * tail - 4.0f * x * x * tail);
}

float Easing::SmoothArchStep(float x, int n) {
  const int m = std::max(n, 1);
  return SmoothArchStart(x, m) * SmoothArchStop(x, m) * SmoothArchStepRatio(m);
}

float Easing::EaseOutBack(float x) {
  const float t = x - 1.0f;
  // Starts at 1 - C3 + C1 = 0, rises to about 1.1 near x = 0.58 and settles at 1.
  return 1.0f + C3 * t * t * t + C1 * t * t;
}

float Easing::EaseOutElastic(float x) {
  if (x <= 0.0f) {
    return 0.0f;
  }
  // Without this the curve would end at about 1.0005.
  if (x >= 1.0f) {
    return 1.0f;
  }
  return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * C4) + 1.0f;
}

}  // namespace Template::Game::Scripts::Essentials
