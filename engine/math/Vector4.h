// 4D vector of four 32-bit floats (shader vector properties).
#pragma once

namespace Engine {

// All four components are treated alike: w starts at 0 and has no special part in the arithmetic.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  // Scales w as well: {1, 2, 3, 1} times 2 is {2, 4, 6, 2}.
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  // Exact comparison; a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector4& o) const = default;
};

}  // namespace Engine
