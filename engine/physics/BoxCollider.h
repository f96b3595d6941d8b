// An axis-aligned box in the object's local space, `Size` being its full extents.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const Vector3& size = Vector3::One()) : _size(size) {}

  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& size);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  Vector3 _size;
};

}  // namespace Engine
