// Scalar helpers on 32-bit floats.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float, far below the usual machine epsilon.
inline constexpr float Epsilon = 1.401298e-45f;

constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Equal ends would divide by zero, so they give 0. Ends may descend: (20, 10, 15) gives 0.5.
constexpr float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// The tolerance grows with the values: about 0.001 near 1000. The Epsilon term lets 0 equal 0
// under the strict comparison.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Landing on the target when it is within reach prevents overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + (target > current ? maxDelta : -maxDelta);
}
// floor wraps negatives upwards: (-1, 3) gives 2. `length` must not be 0.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Rises, then falls: (5, 3) gives 1.
inline float PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace Engine::Mathf
