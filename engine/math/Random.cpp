/*
 * Every value comes from one engine, so the order of calls decides the results for a given seed.
 * Points are drawn in a square or cube until one falls inside the circle or sphere.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace Engine {

float Random::Value() {
  // 24 random bits give every float of [0, 1] on a regular grid, 1 included.
  return static_cast<float>(_engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  // 64 bits keep max - min from overflowing int; -2 and 3 give span 5 and results from -2 to 2.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) {
      return p;
    }
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) {
      return p;
    }
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    // Redraws lengths up to 0.01, since Normalized() returns zero for tiny vectors.
    if (p.SqrMagnitude() > 1e-4f) {
      return p.Normalized();
    }
  }
}

}  // namespace Engine
