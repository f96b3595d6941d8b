// 2D vector of two 32-bit floats (screen pixels, UI units, swerve deltas).
#pragma once

#include <cmath>

namespace Engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Divides without testing s, so Normalized and ClampMagnitude check the length before they use
  // it.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  // Exact comparison of the components with no tolerance: rounding alone can make two results
  // unequal.
  constexpr bool operator==(const Vector2& o) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Needs no square root; to compare lengths with it, square the limit too.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A length up to 1e-5 gives zero instead of a division by almost nothing; {3, 4} gives {0.6,
  // 0.8}.
  Vector2 Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
  }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    // Holds t to [0, 1], so 1.5 acts as 1 and -1 returns a.
    const float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * c;
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float m = v.Magnitude();
    // Shortens without turning: {3, 4} with maxLength 2 becomes {1.2, 1.6}. A maxLength of 0 or
    // more keeps the zero vector away from the division.
    return m > maxLength ? v / m * maxLength : v;
  }
};

constexpr Vector2 operator*(float s, const Vector2& v) {
  return v * s;
}

}  // namespace Engine
