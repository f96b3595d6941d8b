// The Bullet object behind a rigid body (with all its colliders) or a static collider, and the
// conversions between engine and Bullet values. Part of the simulation's inside; included only by this
// module's sources.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class RigidBody;

inline btVector3 ToBullet(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// One Bullet object: a rigid body's (with all its colliders) or a static collider's.
struct BulletBody {
  BulletBody(RigidBody* body, Collider* staticCollider, GameObject& object);
  ~BulletBody();
  BulletBody(const BulletBody&) = delete;
  BulletBody& operator=(const BulletBody&) = delete;

  bool IsDynamic() const;
  bool IsKinematic() const;

  RigidBody* Body;
  Collider* StaticCollider;
  GameObject& Object;
  btEmptyShape Empty;
  std::unique_ptr<btCollisionShape> Shape;
  std::vector<std::unique_ptr<btCollisionShape>> Children;
  // The colliders in the shape's child order; Pending is what the next rebuild should hold.
  std::vector<Collider*> Colliders;
  std::vector<Collider*> Pending;
  bool Compound = false;
  // From the object's pose to the Bullet object's pose (a single collider's centre).
  btTransform Offset = btTransform::getIdentity();
  btRigidBody Rigid;
  bool InWorld = false;
  bool NeedsRebuild = true;
  int Depth = 0;
  // The pose last written to (or read from) the transform, to notice when something else moves it.
  Vector3 KnownPosition;
  Quaternion KnownRotation;
  btVector3 VelocityBeforeStep{0, 0, 0};
  // How long a dynamic body stays slow before it may sleep; Bullet's own wait is the longest.
  float SleepDelay = 2.0f;
  // A kinematic body's velocity comes from how far its transform moved over the game time that took:
  // the known pose was reached at KnownAt, by a frame's updates or by a fixed step's; the pose of
  // the last step was still held at StepAt.
  enum class Mover : std::uint8_t { Frame, FixedStep };
  double KnownAt = 0.0;
  Mover KnownBy = Mover::Frame;
  Vector3 StepPosition;
  Quaternion StepRotation;
  double StepAt = 0.0;
  btVector3 KinematicVelocity{0, 0, 0};
  btVector3 KinematicAngularVelocity{0, 0, 0};
  std::uint64_t DerivedInFrame = 0;
};

// The collider of a Bullet object that a contact or ray hit names by its compound child index.
Collider* ColliderAt(const BulletBody& body, int childIndex);
// The Bullet pose of an object: its transform's pose, then its offset.
btTransform PoseOf(const BulletBody& body);
inline BulletBody& BodyOf(const btCollisionObject& object) {
  return *static_cast<BulletBody*>(object.getUserPointer());
}

}  // namespace Engine
