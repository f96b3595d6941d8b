/*
 * Turns the radius into a Bullet sphere; a new radius is stored before ShapeChanged runs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  // A sphere has one radius, so the largest scale component wins: radius 0.5 at scale (1, 2, 3)
  // gives 1.5.
  const float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(_radius * s, 1e-4f));
}

}  // namespace Engine
