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

#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace Engine {

class Collider;
class Joint;
class RigidBody;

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
  // The same for one object; whether its Bullet pose changed.
  bool SyncFromTransform(BulletBody& body, const Sighting& sighting);
  // Brings what a ray cast with `mask` can meet up to the transforms. The first query of a phase (a frame's
  // updates or one fixed step) takes up every object and notes the layers each can be hit on; the
  // further queries of the phase take up only the objects on the layers they look for, so that a frame
  // of many queries costs one pass over the objects and not one per query.
  void SyncForQuery(LayerMask mask);
  // Lets a dynamic body with a sleep delay shorter than Bullet's fall asleep after its own delay.
  static void ShortenSleepWait(BulletBody& body);
  // Sets the velocity Bullet gives a kinematic body in the coming step.
  void DeriveKinematicVelocity(BulletBody& body, float step);
  void WriteBack();
  void Rebuild(BulletBody& body);
  void AddToWorld(BulletBody& body);
  void RemoveFromWorld(BulletBody& body);
  void DropJointsOf(const BulletBody& body);
  void BuildJoint(Joint& joint);
  void DropJoint(Joint& joint);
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

  // The phase whose first query took up every object, and the layers of each object of _inWorld then.
  struct QueryPhase {
    std::uint64_t Frame;
    BulletBody::Mover By;
    double At;
    bool operator==(const QueryPhase&) const = default;
  };
  std::optional<QueryPhase> _queryPhase;
  std::vector<std::uint32_t> _queryLayers;
  // The objects of _inWorld on the layers of the phase's last mask, so that the casts of a frame with one
  // mask (a ray per ball) look at those objects only.
  std::optional<std::uint32_t> _matchedMask;
  std::vector<BulletBody*> _matched;

  ContactTracker _contacts;
  std::array<std::uint32_t, 32> _layerMasks;
  Vector3 _gravity = Physics::DefaultGravity;
  float _fixedStep = 0.02f;
};

}  // namespace Engine
