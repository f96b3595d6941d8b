/*
 * Builds a Bullet capsule along the chosen local axis from a radius, a full height and the
 * object's scale; the setters report changes through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  _direction = std::clamp(direction, 0, 2);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  const int axis = std::clamp(_direction, 0, 2);
  const float along = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
  // The caps must stay round, so the larger of the two cross scales sets the radius.
  const float across = axis == 0 ? std::max(scale.y, scale.z)
                                 : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
  // Radius 0.5 and height 2 at scale 1 leave a straight part of 1; a height of 1 or less leaves 0,
  // a sphere.
  const float radius = std::max(_radius * across, 1e-4f);
  // Bullet's height is the straight part between the two caps.
  const float straight = std::max(_height * along - 2.0f * radius, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
      return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

}  // namespace Engine
