// A half line: origin and unit direction (camera picking, ray casts).
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
  Vector3 Origin;
  Vector3 Direction = Vector3::Forward();

  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction) : Origin(origin), Direction(direction.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
