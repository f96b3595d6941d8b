// RGBA colour of four 32-bit floats in 0..1.
#pragma once

#include <cstdint>

namespace Engine {

// Nothing clamps the components: sums, differences and scaling can leave 0..1. A default colour is
// opaque black, since alpha starts at 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // From 8-bit components (0..255), as authored colours are often given.
  static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   std::uint8_t alpha = 255) {
    // Dividing by 255 rather than 256 makes 255 exactly 1; 51 gives 0.2.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }

  // Arithmetic includes alpha: White() * 0.5f is half transparent, and subtracting two opaque
  // colours leaves alpha 0.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color& o) const = default;

  // `t` is held to 0..1, so 2 gives `y`. From Black() to White(), 0.25 gives a grey of 0.25 with
  // alpha still 1.
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    const float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return x + (y - x) * c;
  }
};

}  // namespace Engine
