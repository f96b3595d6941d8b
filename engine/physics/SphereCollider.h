// A sphere around the collider's centre; its radius may change at run time.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float _radius;
};

}  // namespace Engine
