/*
 * Builds the Bullet box for a collider's size and reports size changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  const Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
  // Bullet takes half extents: size 2 at scale -3 gives 3. The floor keeps a flat box from having
  // zero thickness.
  return std::make_unique<btBoxShape>(btVector3(std::max(std::abs(half.x), 1e-4f),
                                                std::max(std::abs(half.y), 1e-4f),
                                                std::max(std::abs(half.z), 1e-4f)));
}

}  // namespace Engine
