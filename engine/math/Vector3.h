// 3D vector of three 32-bit floats; world units, y up.
#pragma once

#include <cmath>

namespace Engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  // Exact, without tolerance; compare Distance with a small limit when the values were computed.
  constexpr bool operator==(const Vector3& o) const = default;

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // Lengths up to 1e-5 have no usable direction and give zero, so the result is either of unit
    // length or zero.
    return m > 1e-5f ? *this / m : Zero();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Right x Up is Forward, Up x Right is Back. Parallel
  // inputs give zero.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    // Clamps t and leaves the blend to LerpUnclamped, so the result stays between a and b.
    const float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, c);
  }
  // Takes t as it is: 1.5 goes half the distance past b, and a negative t goes back behind a.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = d.Magnitude();
    // Within reach the target itself is returned, so repeated steps end exactly on it and do not
    // overshoot. The test for 0 matters when maxDelta is negative: it keeps d / m from dividing by
    // zero.
    if (m <= maxDelta || m == 0.0f) {
      return target;
    }
    // One step of length maxDelta along the line: from the origin towards {10, 0, 0} with maxDelta
    // 3 gives {3, 0, 0}.
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float m = v.Magnitude();
    // Vectors already within maxLength come back unchanged, free of rounding from the division.
    return m > maxLength ? v / m * maxLength : v;
  }
  // Angle in degrees between two directions.
  static float Angle(const Vector3& from, const Vector3& to);
};

constexpr Vector3 operator*(float s, const Vector3& v) {
  return v * s;
}

inline float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // The product of both lengths with a single root; the inputs need not be of unit length.
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  // A zero or nearly zero input has no direction, so the angle counts as 0.
  if (denominator < 1e-15f) {
    return 0.0f;
  }
  float c = Dot(from, to) / denominator;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
  // Radians to degrees: Forward and Right have cosine 0, so acos gives about 1.5708 and the result
  // is 90.
  return std::acos(c) * 57.29578f;
}

}  // namespace Engine
