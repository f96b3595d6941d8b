// The run's one seeded random generator; every "uniformly drawn" value comes from it.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) { _engine.seed(seed); }

  // Uniform in [0, 1].
  float Value();
  // Uniform in [min, max]; min and max may come in either order.
  float Range(float min, float max);
  // Uniform integer in [min, max) ; returns min when max <= min.
  int Range(int min, int max);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::mt19937_64 _engine;
};

}  // namespace Engine
