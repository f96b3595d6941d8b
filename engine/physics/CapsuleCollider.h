// A capsule along one local axis (0 = x, 1 = y, 2 = z); `Height` includes both caps.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
      : _radius(radius), _height(height), _direction(direction) {}

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int direction);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float _radius;
  float _height;
  int _direction;
};

}  // namespace Engine
