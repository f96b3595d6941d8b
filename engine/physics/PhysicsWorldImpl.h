// Inside the simulation: the Bullet world and the bookkeeping that ties components to Bullet
// objects. Included only by this module's sources.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace Engine {

class Collider;
class GameObject;
class Joint;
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

class PhysicsWorldImpl {
 public:
  explicit PhysicsWorldImpl(const TimeState& time);
  ~PhysicsWorldImpl();

  // A body, collider or joint is in the simulation while it is enabled: it joins on enable and leaves on
  // disable and when destroyed. One that is out already, or whose world went first at shutdown, needs
  // no world to leave.
  template <typename T>
  static void Join(T& component) {
    PhysicsWorld::Current().Internals().Register(component);
  }
  template <typename T>
  static void Leave(T& component) {
    if (component._registered) {
      if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Internals().Unregister(component);
      }
    }
  }

  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  // A joint's settings changed: it is rebuilt before the next step.
  void Changed(Joint& joint);
  // A body's kinematic flag changed: it re-enters the world so that its pairs are found again.
  void Readd(RigidBody& body);
  void MarkChanged() { _structureDirty = true; }
  // The body the simulation moves the collider with (pending changes applied first); for a collider
  // outside the simulation, the body it would join.
  RigidBody* AttachedBody(const Collider& collider);

  // Before the frame's fixed steps: what moved since the last ones was moved by the last frame.
  void BeginFrame();
  void Step(float step);
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    LayerMask mask);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;
  Vector3 Gravity() const { return _gravity; }
  void SetGravity(const Vector3& gravity);
  btVector3 GravityFor(const RigidBody& body) const;
  float FixedStep() const { return _fixedStep; }
  void SetFixedStep(float step) { _fixedStep = step; }
  std::size_t SimulatedObjectCount();

 private:
  struct PairKey {
    std::uint64_t A;
    std::uint64_t B;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Touch {
    PairKey Key;
    int Manifold;
  };

  // Applies pending registrations: owners of colliders, shapes, world membership, joints.
  void Flush();
  // When and by whom a pose read from a transform was reached; Confirms when a pose found unchanged
  // is known to have been held until then.
  struct Sighting {
    double At;
    BulletBody::Mover By;
    bool Confirms;
  };
  // A look at the transforms between the frame's phases (a ray cast, say).
  Sighting SightingNow() const;
  // Moves kinematic and static objects to their transforms and takes up teleported dynamic ones.
  void SyncFromTransforms(const Sighting& sighting);
  // Sets the velocity Bullet gives a kinematic body in the coming step.
  void DeriveKinematicVelocity(BulletBody& body, float step);
  void WriteBack();
  void DeliverContacts();
  void Rebuild(BulletBody& body);
  void AddToWorld(BulletBody& body);
  void RemoveFromWorld(BulletBody& body);
  void DropJointsOf(const BulletBody& body);
  void BuildJoint(Joint& joint);
  void DropJoint(Joint& joint);
  void ForgetPairsOf(std::uint64_t colliderId);
  RigidBody* FindOwner(const Collider& collider) const;

  const TimeState& _time;
  // Game time of the frame that began last.
  double _frameTime = 0.0;
  btDefaultCollisionConfiguration _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;

  std::vector<RigidBody*> _bodies;
  std::vector<Collider*> _colliders;
  std::vector<Joint*> _joints;
  // Bullet objects in the world, parents before children so that write-back keeps nested poses.
  std::vector<BulletBody*> _inWorld;
  bool _structureDirty = false;
  bool _orderDirty = false;

  // Collider pairs touching after the last step, sorted; the next step's list is built beside it.
  std::vector<PairKey> _touching;
  std::vector<PairKey> _touchingNext;
  std::vector<Touch> _scratch;
  std::array<std::uint32_t, 32> _layerMasks;
  Vector3 _gravity = Physics::DefaultGravity;
  float _fixedStep = 0.02f;
};

}  // namespace Engine
