// Base of the collision shapes. A collider belongs to the nearest rigid body on its object or its
// ancestors (several colliders of one body form a compound); without one it is static. A disabled
// collider or a hidden object takes no part in the simulation. Shapes take the object's world scale
// when they are built (on enabling, or when a shape setting changes).
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace Engine {

class RigidBody;
struct BulletBody;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Offset of the shape in the object's local space.
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  // The rigid body the collider moves with, or nullptr when it is static (a disabled or hidden body
  // does not count).
  RigidBody* AttachedRigidBody() const;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  // The shape changed: the simulation rebuilds it before its next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorldImpl;
  // The Bullet shape for the object's world scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;

  Vector3 _center;
  bool _registered = false;
  bool _shapeDirty = true;
  RigidBody* _attached = nullptr;
  // The collider's own Bullet object while it is static.
  std::unique_ptr<BulletBody> _static;
};

}  // namespace Engine
