// The simulation's one class, whole: registration, rebuilding, joints and the step all keep the same
// body table and its dirty marks consistent, so they stay in one file a little past the usual length.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

// Beyond this a ray is cut short; Bullet's ray test works on finite segments.
constexpr float LongestRay = 100000.0f;

// Pairs of two static or kinematic objects never meet; layers are checked every step instead (a
// layer may change while a pair overlaps).
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
  }
};

// Bullet's near callback is a plain function pointer with no room for context, so the dispatcher
// itself carries the reference through which NearCallback reaches the layer table.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration& configuration, const PhysicsWorldImpl& physics)
      : btCollisionDispatcher(&configuration), Physics(physics) {}
  const PhysicsWorldImpl& Physics;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  // The downcast holds because the constructor of PhysicsWorldImpl installs this callback on the
  // Dispatcher it has just made.
  const auto& physics = static_cast<Dispatcher&>(dispatcher).Physics;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The layer tested is that of the object carrying the body. A collider on a child object does
  // not bring its own layer in here, whereas a ray cast looks at each collider's layer.
  if (!physics.LayersCollide(BodyOf(*a).Object.Layer(), BodyOf(*b).Object.Layer())) {
    // The pair stops interacting at once: stale points would still push the two apart.
    if (pair.m_algorithm != nullptr) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) {
        manifolds[i]->clearManifold();
      }
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool Near(const Vector3& a, const Vector3& b) {
  // The tolerance grows with the distance from the origin, because floats get coarser there: about
  // 0.0001 near zero and about 0.0101 at x = 100.
  const float tolerance = 1e-4f * (1.0f + std::abs(a.x) + std::abs(a.y) + std::abs(a.z));
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.z - b.z) <= tolerance;
}

// Rotations composed down a hierarchy drift off unit length: compared by angle, not by the raw dot
// product, or such a body never matches itself and is taken up (and woken) on every look.
bool Near(const Quaternion& a, const Quaternion& b) {
  // The absolute value is needed because a quaternion and its negation are the same rotation. The
  // square root is the product of the two lengths, so neither input has to be normalized.
  return std::abs(Quaternion::Dot(a, b)) >=
         (1.0f - 1e-6f) * std::sqrt(Quaternion::Dot(a, a) * Quaternion::Dot(b, b));
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild. Flush sorts the bodies by this
// number.
int DepthOf(const GameObject& object) {
  int depth = 0;
  for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    ++depth;
  }
  return depth;
}

Vector3 Abs(const Vector3& v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Bullet's pools hold 4096 contact manifolds and 4096 collision algorithms by default, and making them
// touches every page of several megabytes at each start. A scene of ours keeps well under a few hundred
// pairs in contact; past the pools, Bullet takes what it needs from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(const TimeState& time)
    : _time(time),
      _frameTime(time.Time),
      _configuration(PoolSizes()),
      _dispatcher(std::make_unique<Dispatcher>(_configuration, *this)),
      _filter(std::make_unique<PairFilter>()) {
  _world =
      std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), &_broadphase, &_solver, &_configuration);
  _world->setGravity(ToBullet(_gravity));
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _dispatcher->setNearCallback(&NearCallback);
  // Rows start with all bits set, so layers collide with each other until IgnoreLayerCollision
  // clears a bit.
  _layerMasks.fill(0xFFFFFFFFu);
}

// Takes down joints first, since their constraints refer to the rigid bodies, then the bodies, and
// last the marks on the components. A component whose registered flag stayed set could not enter a
// later simulation, because Register returns at once on it.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (Joint* joint : _joints) {
    DropJoint(*joint);
    joint->_registered = false;
  }
  // RemoveFromWorld erases the body from this same list, so the loop takes the last entry until
  // none is left instead of iterating.
  while (!_inWorld.empty()) {
    RemoveFromWorld(*_inWorld.back());
  }
  for (RigidBody* body : _bodies) {
    body->_registered = false;
  }
  for (Collider* collider : _colliders) {
    collider->_registered = false;
    collider->_attached = nullptr;
    collider->_static.reset();
  }
}

// Puts nothing into Bullet yet: the body is listed and marked, and the next Flush builds its shape
// and adds it. Several registrations in a row therefore cost one rebuild pass.
void PhysicsWorldImpl::Register(RigidBody& body) {
  if (body._registered) {
    return;
  }
  body._registered = true;
  body._bullet->NeedsRebuild = true;
  body.ApplyMotionSettings();
  _bodies.push_back(&body);
  _structureDirty = true;
}

// Takes the body out of Bullet at once but leaves its colliders registered. The dirty mark makes
// the next Flush find them another owner further up the hierarchy, or turn them into static
// objects.
void PhysicsWorldImpl::Unregister(RigidBody& body) {
  if (!body._registered) {
    return;
  }
  body._registered = false;
  BulletBody& bullet = *body._bullet;
  RemoveFromWorld(bullet);
  // This has to come before the list is cleared below, as it names the colliders whose contact
  // pairs must count as apart.
  for (Collider* collider : bullet.Colliders) {
    _contacts.Forget(collider->InstanceId());
  }
  for (Collider* collider : _colliders) {
    if (collider->_attached == &body) {
      collider->_attached = nullptr;
    }
  }
  bullet.Colliders.clear();
  std::erase(_bodies, &body);
  _structureDirty = true;
}

void PhysicsWorldImpl::Register(Collider& collider) {
  if (collider._registered) {
    return;
  }
  collider._registered = true;
  collider._shapeDirty = true;
  _colliders.push_back(&collider);
  _structureDirty = true;
}

void PhysicsWorldImpl::Unregister(Collider& collider) {
  if (!collider._registered) {
    return;
  }
  collider._registered = false;
  // The static body must leave the world before it is freed, since Bullet and the list of
  // simulated bodies hold plain pointers to it.
  if (collider._static) {
    RemoveFromWorld(*collider._static);
    collider._static.reset();
  }
  if (RigidBody* owner = collider._attached) {
    // The owner loses the pointer now, while its Bullet shape stays as it was until the next Flush
    // rebuilds it.
    std::erase(owner->_bullet->Colliders, &collider);
    owner->_bullet->NeedsRebuild = true;
    collider._attached = nullptr;
  }
  _contacts.Forget(collider.InstanceId());
  std::erase(_colliders, &collider);
  _structureDirty = true;
}

void PhysicsWorldImpl::Register(Joint& joint) {
  if (joint._registered) {
    return;
  }
  joint._registered = true;
  _joints.push_back(&joint);
  _structureDirty = true;
}

void PhysicsWorldImpl::Unregister(Joint& joint) {
  if (!joint._registered) {
    return;
  }
  DropJoint(joint);
  joint._registered = false;
  std::erase(_joints, &joint);
}

// Only the constraint is dropped. Flush builds one for any registered joint that lacks it, so the
// dirty mark is enough to bring the joint back with its new settings.
void PhysicsWorldImpl::Changed(Joint& joint) {
  DropJoint(joint);
  _structureDirty = true;
}

void PhysicsWorldImpl::Readd(RigidBody& body) {
  body._bullet->NeedsRebuild = true;
  _structureDirty = true;
}

// Walks from the collider's own object up to the root and takes the first registered body.
// Unregistered bodies are passed over: with one on the arm and a registered one on the torso, a
// hand collider belongs to the torso.
RigidBody* PhysicsWorldImpl::FindOwner(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* body = component->As<RigidBody>();
      if (body != nullptr && body->_registered) {
        return body;
      }
    }
  }
  return nullptr;
}

RigidBody* PhysicsWorldImpl::AttachedBody(const Collider& collider) {
  // The stored owner is kept up for registered colliders alone, so for others it is looked up
  // afresh without touching the simulation.
  if (!collider._registered) {
    return FindOwner(collider);
  }
  Flush();
  return collider._attached;
}

// Brings Bullet in line with the registered components. Each collider is handed to its owner's
// pending list or to a static body of its own, then bodies that differ are rebuilt, then joints,
// which need both of their bodies in the world. The dirty mark is cleared last, because removing a
// body during a rebuild drops its joints and sets the mark again.
void PhysicsWorldImpl::Flush() {
  if (!_structureDirty) {
    return;
  }
  for (RigidBody* body : _bodies) {
    body->_bullet->Pending.clear();
  }
  for (Collider* collider : _colliders) {
    RigidBody* owner = FindOwner(*collider);
    collider->_attached = owner;
    if (owner != nullptr) {
      // A collider that has gained an owner must give up its static body, or it would be simulated
      // twice.
      if (collider->_static) {
        RemoveFromWorld(*collider->_static);
        collider->_static.reset();
      }
      owner->_bullet->Pending.push_back(collider);
      owner->_bullet->NeedsRebuild |= collider->_shapeDirty;
    } else {
      if (!collider->_static) {
        collider->_static = std::make_unique<BulletBody>(nullptr, collider, collider->GetGameObject());
      }
      collider->_static->Pending.assign(1, collider);
      collider->_static->NeedsRebuild |= collider->_shapeDirty;
    }
    collider->_shapeDirty = false;
  }
  for (RigidBody* body : _bodies) {
    BulletBody& bullet = *body->_bullet;
    // Comparing the pending list with the list in use catches colliders that came, went or changed
    // owner; a body where nothing changed keeps its shape and its place in the world.
    if (bullet.NeedsRebuild || bullet.Pending != bullet.Colliders || !bullet.InWorld) {
      Rebuild(bullet);
    }
  }
  for (Collider* collider : _colliders) {
    if (collider->_static && (collider->_static->NeedsRebuild || !collider->_static->InWorld)) {
      Rebuild(*collider->_static);
    }
  }
  for (Joint* joint : _joints) {
    // A joint that cannot be built yet stays without a constraint and is tried again at the next
    // Flush that finds the structure dirty.
    if (!joint->_constraint) {
      BuildJoint(*joint);
    }
  }
  if (_orderDirty) {
    // Parents come before children, as in depths 2, 0, 1 becoming 0, 1, 2. WriteBack relies on
    // this: a parent written after its child would carry the child away from its simulated pose.
    // The stable sort keeps bodies of equal depth in the order they were added.
    std::stable_sort(_inWorld.begin(), _inWorld.end(),
                     [](const BulletBody* a, const BulletBody* b) { return a->Depth < b->Depth; });
    _orderDirty = false;
  }
  _structureDirty = false;
}

// Takes the body out of the world, makes a new shape from the pending colliders and adds it again.
// The joints lost on the way are rebuilt at the end of the same Flush.
void PhysicsWorldImpl::Rebuild(BulletBody& body) {
  RemoveFromWorld(body);
  body.Colliders = body.Pending;
  const Transform& t = body.Object.GetTransform();
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  body.Compound = false;
  body.Offset.setIdentity();
  // A lone collider on the body's own object needs no compound: its shape is used directly, and
  // Offset carries its centre. With centre (0, 1, 0) and scale 2, Offset is (0, 2, 0). The size
  // takes the absolute scale but the centre the signed one, so mirroring moves the centre without
  // making a size negative.
  if (body.Colliders.size() == 1 && &body.Colliders.front()->GetGameObject() == &body.Object) {
    const Collider& collider = *body.Colliders.front();
    const Vector3 scale = Abs(t.LossyScale());
    shape = collider.MakeShape(scale);
    body.Offset.setOrigin(ToBullet(Vector3::Scale(collider.Center(), t.LossyScale())));
  } else if (!body.Colliders.empty()) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.Colliders.size()));
    const Vector3 origin = t.Position();
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    for (const Collider* collider : body.Colliders) {
      const Transform& ct = collider->GetTransform();
      // Bullet poses carry no scale, so the child's place is measured in world units along the
      // body's axes. For an unrotated body at (5, 0, 0), a collider centred at (6, 0, 0) lands at
      // (1, 0, 0).
      const Vector3 local = inverse * (ct.TransformPoint(collider->Center()) - origin);
      const Quaternion rotation = inverse * ct.Rotation();
      auto child = collider->MakeShape(Abs(ct.LossyScale()));
      compound->addChildShape(btTransform(ToBullet(rotation), ToBullet(local)), child.get());
      // A btCompoundShape does not own its children, so they are kept here to live as long as the
      // compound.
      children.push_back(std::move(child));
    }
    shape = std::move(compound);
    body.Compound = true;
  }
  // The body is pointed at the new shape before the assignment below frees the old one. A body
  // without colliders gets the empty shape, since Bullet needs one to simulate it.
  body.Rigid.setCollisionShape(shape ? shape.get() : &body.Empty);
  body.Shape = std::move(shape);
  body.Children = std::move(children);
  if (body.Body != nullptr) {
    body.Body->ApplyMotionSettings();
    // A small fast ball would pass through a thin wall between two steps: a ball moving more than its
    // radius in one step is swept instead.
    const auto* sphere = dynamic_cast<const btSphereShape*>(body.Shape.get());
    // A threshold of zero turns sweeping off, which is what other shapes and compounds get. A ball
    // of radius 0.5 is swept once it moves more than 0.5 in a step, using an inner sphere of
    // radius 0.45.
    body.Rigid.setCcdMotionThreshold(sphere != nullptr ? sphere->getRadius() : 0.0f);
    body.Rigid.setCcdSweptSphereRadius(sphere != nullptr ? sphere->getRadius() * 0.9f : 0.0f);
  } else {
    body.Rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    body.Rigid.setCollisionFlags(body.Rigid.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  body.NeedsRebuild = false;
  // This comes last because Bullet reads the static flag when a body is added.
  AddToWorld(body);
}

// Places the body at its transform's present pose. The known pose and the step pose start out
// equal and the kinematic velocities at zero, so that appearing somewhere does not count as having
// moved there.
void PhysicsWorldImpl::AddToWorld(BulletBody& body) {
  if (body.InWorld) {
    return;
  }
  const Transform& t = body.Object.GetTransform();
  body.KnownPosition = t.Position();
  body.KnownRotation = t.Rotation();
  const Sighting now = SightingNow();
  body.KnownAt = now.At;
  body.KnownBy = now.By;
  body.StepPosition = body.KnownPosition;
  body.StepRotation = body.KnownRotation;
  body.StepAt = now.At;
  body.KinematicVelocity.setZero();
  body.KinematicAngularVelocity.setZero();
  const btTransform pose = PoseOf(body);
  body.Rigid.setWorldTransform(pose);
  body.Rigid.setInterpolationWorldTransform(pose);
  body.Rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.Rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  _world->addRigidBody(&body.Rigid);
  body.InWorld = true;
  body.Depth = DepthOf(body.Object);
  _inWorld.push_back(&body);
  // The per-query lists run parallel to the list of simulated bodies, so a change to that list
  // forces the next query to build them anew.
  _queryPhase.reset();
  _orderDirty = true;
}

void PhysicsWorldImpl::RemoveFromWorld(BulletBody& body) {
  if (!body.InWorld) {
    return;
  }
  // Constraints refer to the rigid body, so they have to go before it does.
  DropJointsOf(body);
  _world->removeRigidBody(&body.Rigid);
  body.InWorld = false;
  std::erase(_inWorld, &body);
  // The matched list may still point to this body; without the reset, a later query in the same
  // phase would use it.
  _queryPhase.reset();
}

void PhysicsWorldImpl::DropJointsOf(const BulletBody& body) {
  for (Joint* joint : _joints) {
    if (joint->_constraint && (joint->_linkedOwn == &body || joint->_linkedConnected == &body)) {
      DropJoint(*joint);
      // Lets the next Flush rebuild the joint if both of its bodies are back by then.
      _structureDirty = true;
    }
  }
}

// Can be called on a joint that was never built. The rest pose stays stored in the joint, so a
// later build starts from the same connected frame.
void PhysicsWorldImpl::DropJoint(Joint& joint) {
  if (joint._constraint) {
    _world->removeConstraint(joint._constraint.get());
    joint._constraint.reset();
  }
  joint._linkedOwn = nullptr;
  joint._linkedConnected = nullptr;
}

void PhysicsWorldImpl::BuildJoint(Joint& joint) {
  RigidBody* own = joint.GetComponent<RigidBody>();
  if (own == nullptr || !own->_registered || !own->_bullet->InWorld) {
    return;
  }
  RigidBody* connected = joint.ConnectedBody();
  // A joint cannot link a body to itself, and a connected body that is set but not simulated must
  // be waited for: going on would tie the joint to the world instead.
  if (connected == own ||
      (connected != nullptr && (!connected->_registered || !connected->_bullet->InWorld))) {
    return;
  }
  BulletBody& a = *own->_bullet;
  BulletBody* b = connected != nullptr ? connected->_bullet.get() : nullptr;
  const Vector3 anchor = Vector3::Scale(joint.Anchor(), joint.GetTransform().LossyScale());
  const btTransform objectFrame(ToBullet(joint.OwnFrameRotation()), ToBullet(anchor));
  // Joint frames are given in the object's space, but Bullet wants them in the rigid body's, which
  // is shifted by Offset. With Offset (0, 1, 0) and an anchor at (0, 1, 0), the frame sits at the
  // rigid body's origin.
  const btTransform ownFrame = a.Offset.inverse() * objectFrame;
  if (!joint._restFixed) {
    // The connected side is fixed from the present poses, in the connected object's own space.
    const btTransform world = a.Rigid.getWorldTransform() * ownFrame;
    const btTransform inConnected = b != nullptr ? b->Rigid.getWorldTransform().inverse() * world : world;
    // Offset is taken out before storing and put back below with its value at that time, so a
    // rebuild that changes the collider's centre does not shift the rest pose.
    const btTransform inObject = b != nullptr ? b->Offset * inConnected : inConnected;
    joint._connectedAnchor = FromBullet(inObject.getOrigin());
    joint._connectedRotation = FromBullet(inObject.getRotation());
    joint._restFixed = true;
  }
  const btTransform stored(ToBullet(joint._connectedRotation), ToBullet(joint._connectedAnchor));
  const btTransform connectedFrame = b != nullptr ? b->Offset.inverse() * stored : stored;
  joint._constraint =
      joint.MakeConstraint(a.Rigid, b != nullptr ? &b->Rigid : nullptr, ownFrame, connectedFrame);
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  _world->addConstraint(joint._constraint.get(), !joint.EnableCollision());
  joint._linkedOwn = &a;
  joint._linkedConnected = b;
}

// Stamps a look at the transforms with the clock of the phase it happens in. It does not confirm
// rest, as more updates of the same phase may follow; BeginFrame and Step pass confirming
// sightings of their own.
PhysicsWorldImpl::Sighting PhysicsWorldImpl::SightingNow() const {
  if (_time.InFixedStep) {
    return {_time.FixedTime, BulletBody::Mover::FixedStep, false};
  }
  return {_time.Time, BulletBody::Mover::Frame, false};
}

void PhysicsWorldImpl::SyncFromTransforms(const Sighting& sighting) {
  for (BulletBody* body : _inWorld) {
    SyncFromTransform(*body, sighting);
  }
}

// Carries a transform moved from outside into Bullet and returns whether it did, so that
// SyncForQuery can refresh just that body's bounds. Dynamic bodies are compared with a tolerance,
// the others exactly, so that even a tiny kinematic move counts.
bool PhysicsWorldImpl::SyncFromTransform(BulletBody& body, const Sighting& sighting) {
  const Transform& t = body.Object.GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  if (body.IsDynamic()) {
    // Something else moved a dynamic body: it continues from there with its velocity.
    if (Near(position, body.KnownPosition) && Near(rotation, body.KnownRotation)) {
      return false;
    }
  } else if (position == body.KnownPosition && rotation == body.KnownRotation) {
    // Still where the last step found it: its motion, when it resumes, starts from now. Only the
    // phase that moved it last can tell; a frame's updates are not over when a fixed step looks.
    if (sighting.Confirms && sighting.By == body.KnownBy && position == body.StepPosition &&
        rotation == body.StepRotation) {
      // Both times move forward together, and only while the pose equals that of the last step; a
      // move not yet turned into velocity keeps its own time span.
      body.KnownAt = sighting.At;
      body.StepAt = sighting.At;
    }
    return false;
  }
  body.KnownPosition = position;
  body.KnownRotation = rotation;
  body.KnownAt = sighting.At;
  body.KnownBy = sighting.By;
  const btTransform pose = btTransform(ToBullet(rotation), ToBullet(position)) * body.Offset;
  body.Rigid.setWorldTransform(pose);
  // A kinematic body keeps its earlier pose here, as DeriveKinematicVelocity sets it before each
  // step. For the others both poses jump together.
  if (!body.IsKinematic()) {
    body.Rigid.setInterpolationWorldTransform(pose);
  }
  if (body.IsDynamic()) {
    // A sleeping body would otherwise stay hanging where it was put.
    body.Rigid.activate(true);
  }
  return true;
}

// Makes Bullet match the transforms before a ray is cast. The first query of a phase syncs all
// bodies and notes their layers; later ones in that phase sync only bodies with a collider on the
// mask's layers, which keeps many casts in a row cheap.
void PhysicsWorldImpl::SyncForQuery(LayerMask mask) {
  Flush();
  const Sighting sighting = SightingNow();
  const QueryPhase phase{_time.FrameCount, sighting.By, sighting.At};
  if (_queryPhase != phase) {
    SyncFromTransforms(sighting);
    _world->updateAabbs();
    _queryLayers.resize(_inWorld.size());
    for (std::size_t i = 0; i < _inWorld.size(); ++i) {
      std::uint32_t layers = 0;
      for (const Collider* collider : _inWorld[i]->Colliders) {
        // Layers outside 0 to 31 have no bit in the mask, and shifting by such a number would be
        // undefined.
        if (const int layer = collider->GetGameObject().Layer(); layer >= 0 && layer < 32) {
          layers |= 1u << layer;
        }
      }
      _queryLayers[i] = layers;
    }
    _queryPhase = phase;
    // The full pass has covered this query, so the matched list is left for the next one to build.
    _matchedMask.reset();
    return;
  }
  if (_matchedMask != mask.Value) {
    _matched.clear();
    for (std::size_t i = 0; i < _inWorld.size(); ++i) {
      if ((_queryLayers[i] & mask.Value) != 0) {
        _matched.push_back(_inWorld[i]);
      }
    }
    _matchedMask = mask.Value;
  }
  for (BulletBody* body : _matched) {
    if (SyncFromTransform(*body, sighting)) {
      _world->updateSingleAabb(&body->Rigid);
    }
  }
}

// Turns the move between the pose of the last step and the latest one seen into a velocity, so
// that a body moved through its transform pushes others at its real speed.
void PhysicsWorldImpl::DeriveKinematicVelocity(BulletBody& body, float step) {
  const bool moved = body.KnownPosition != body.StepPosition || body.KnownRotation != body.StepRotation;
  if (moved) {
    // The span runs between the two sightings, not over one step: at rest at 2.00 and seen 0.1
    // further on at 2.02, the body moves at 5 units per second. With no time between them the
    // earlier velocity stays, which avoids a division by zero.
    const double elapsed = body.KnownAt - body.StepAt;
    if (elapsed > 0.0) {
      const btTransform from =
          btTransform(ToBullet(body.StepRotation), ToBullet(body.StepPosition)) * body.Offset;
      const btTransform to =
          btTransform(ToBullet(body.KnownRotation), ToBullet(body.KnownPosition)) * body.Offset;
      btTransformUtil::calculateVelocity(from, to, static_cast<btScalar>(elapsed), body.KinematicVelocity,
                                         body.KinematicAngularVelocity);
      // Noted for the further steps of this frame. In a frame of 0.05 s with steps of 0.02 s, the
      // second step sees no new move, yet the body keeps its speed.
      body.DerivedInFrame = _time.FrameCount;
    }
    body.StepPosition = body.KnownPosition;
    body.StepRotation = body.KnownRotation;
    body.StepAt = body.KnownAt;
  } else if (body.KnownBy != BulletBody::Mover::Frame || body.DerivedInFrame != _time.FrameCount) {
    // A body moved once a frame keeps its speed through the frame's further steps; otherwise it stopped.
    body.KinematicVelocity.setZero();
    body.KinematicAngularVelocity.setZero();
  }
  // Bullet derives a kinematic body's velocity from its pose one step earlier: put that pose there.
  btTransform earlier;
  // Integrating by minus one step gives the pose that leads back to this velocity: at x = 1 with
  // speed 5 and a step of 0.02, the earlier pose is x = 0.9.
  btTransformUtil::integrateTransform(body.Rigid.getWorldTransform(), body.KinematicVelocity,
                                      body.KinematicAngularVelocity, -step, earlier);
  body.Rigid.setInterpolationWorldTransform(earlier);
}

void PhysicsWorldImpl::WriteBack() {
  for (BulletBody* body : _inWorld) {
    if (!body->IsDynamic()) {
      continue;
    }
    // Undoes Offset to get from the rigid body back to the object: an unrotated body at (0, 3, 0)
    // with Offset (0, 1, 0) puts the object at (0, 2, 0).
    const btTransform pose = body->Rigid.getWorldTransform() * body->Offset.inverse();
    const Vector3 position = FromBullet(pose.getOrigin());
    const Quaternion rotation = FromBullet(pose.getRotation());
    body->Object.GetTransform().SetPositionAndRotation(position, rotation);
    // Remembering the written pose keeps the next sync from taking the simulation's own result for
    // a move from outside, which would wake the body.
    body->KnownPosition = position;
    body->KnownRotation = rotation;
  }
}

void PhysicsWorldImpl::ShortenSleepWait(BulletBody& body) {
  // Bullet counts how long a body has been slow and lets it sleep after one wait for all bodies: a body
  // with a shorter delay that has waited that long is counted as having waited Bullet's time.
  btRigidBody& rigid = body.Rigid;
  // With a delay of 0.5 and a Bullet time of 2, a body slow for 0.5 s has its timer set to 2, and
  // the next slow step takes it past the limit. If it speeds up instead, Bullet resets the timer.
  // The last test leaves alone a timer already past the limit.
  if (body.SleepDelay < gDeactivationTime && rigid.getActivationState() == ACTIVE_TAG &&
      rigid.getDeactivationTime() >= body.SleepDelay && rigid.getDeactivationTime() <= gDeactivationTime) {
    rigid.setDeactivationTime(gDeactivationTime);
  }
}

// What the transforms show now was done by the previous frame's updates, so the sighting carries
// that frame's time: a move made in the frame at 1.00 and found at 1.02 is stamped 1.00.
void PhysicsWorldImpl::BeginFrame() {
  const double previousFrame = _frameTime;
  _frameTime = _time.Time;
  SyncFromTransforms({previousFrame, BulletBody::Mover::Frame, true});
}

// Runs one fixed step, and the order matters: structure first, then poses from the transforms,
// then velocities, the simulation and the write back. Contacts are delivered last, so handlers
// find the transforms already updated and may change the world without disturbing the step.
void PhysicsWorldImpl::Step(float step) {
  _fixedStep = step;
  Flush();
  SyncFromTransforms({_time.FixedTime, BulletBody::Mover::FixedStep, true});
  for (BulletBody* body : _inWorld) {
    if (body->IsDynamic()) {
      // The solver changes the velocity on impact, so the value from before is kept for the
      // contact events.
      body->VelocityBeforeStep = body->Rigid.getLinearVelocity();
      ShortenSleepWait(*body);
    } else if (body->IsKinematic()) {
      DeriveKinematicVelocity(*body, step);
    }
  }
  // With zero substeps Bullet advances once by exactly the time given, without saving up or
  // interpolating a remainder.
  _world->stepSimulation(step, 0, step);
  WriteBack();
  _queryPhase.reset();
  _contacts.Deliver(*_dispatcher);
}

std::optional<RaycastHit> PhysicsWorldImpl::Raycast(const Vector3& origin, const Vector3& direction,
                                                    float maxDistance, LayerMask mask) {
  const Vector3 unit = direction.Normalized();
  // The negated comparison also turns away a distance that is not a number.
  if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) {
    return std::nullopt;
  }
  const float length = std::min(maxDistance, LongestRay);
  SyncForQuery(mask);

  struct Closest final : btCollisionWorld::RayResultCallback {
    explicit Closest(LayerMask layers) : Layers(layers) {}
    // An object none of whose colliders is on the mask's layers is passed over before its shape is met.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const BulletBody& body = BodyOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return std::any_of(body.Colliders.begin(), body.Colliders.end(),
                         [this](const Collider* collider) {
                           return Layers.Contains(collider->GetGameObject().Layer());
                         }) &&
             RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const BulletBody& body = BodyOf(*result.m_collisionObject);
      // For a compound, Bullet reports the child's index in the triangle field; a single shape
      // comes without this information and counts as child 0.
      const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
      Collider* collider = ColliderAt(body, child);
      // The layer is checked again for the exact collider, as needsCollision admits a body when
      // any one of its colliders matches. Returning the old fraction leaves the ray's reach as it
      // was, so objects behind a rejected collider can still be hit.
      if (collider == nullptr || !Layers.Contains(collider->GetGameObject().Layer()) ||
          result.m_hitFraction > m_closestHitFraction) {
        return m_closestHitFraction;
      }
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      Hit = collider;
      Normal = normalInWorldSpace
                   ? result.m_hitNormalLocal
                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      return result.m_hitFraction;
    }
    LayerMask Layers;
    Collider* Hit = nullptr;
    btVector3 Normal{0, 0, 0};
  };

  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  Closest callback(mask);
  _world->rayTest(from, to, callback);
  if (callback.Hit == nullptr) {
    return std::nullopt;
  }
  RaycastHit hit;
  // The fraction runs along the shortened ray: 0.25 of a length of 40 is a distance of 10.
  hit.Distance = callback.m_closestHitFraction * length;
  hit.Point = origin + unit * hit.Distance;
  hit.Normal = FromBullet(callback.Normal.normalized());
  hit.HitCollider = callback.Hit;
  // The owner is current because SyncForQuery has flushed; it is null for a static collider.
  hit.HitRigidBody = callback.Hit->_attached;
  return hit;
}

void PhysicsWorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    return;
  }
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (ignore) {
    // Both rows change so that the table stays symmetric and LayersCollide can read either one:
    // for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
    _layerMasks[ua] &= ~(1u << b);
    _layerMasks[ub] &= ~(1u << a);
  } else {
    _layerMasks[ua] |= 1u << b;
    _layerMasks[ub] |= 1u << a;
  }
  // Sleeping pairs that may touch again wake up.
  for (BulletBody* body : _inWorld) {
    if (body->IsDynamic()) {
      body->Rigid.activate(true);
    }
  }
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
  // Layers outside the table collide with everything, which matches IgnoreLayerCollision doing
  // nothing for them.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    return true;
  }
  return (_layerMasks[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void PhysicsWorldImpl::SetGravity(const Vector3& gravity) {
  _gravity = gravity;
  _world->setGravity(ToBullet(gravity));
  // Bullet hands a new world gravity on to the bodies it holds, so each body's own settings are
  // applied again afterwards.
  for (RigidBody* body : _bodies) {
    body->ApplyMotionSettings();
  }
}

btVector3 PhysicsWorldImpl::GravityFor(const RigidBody& body) const {
  return body.UseGravity() && !body.IsKinematic() ? ToBullet(_gravity) : btVector3(0, 0, 0);
}

// Flushes first so that pending changes count. A body with three colliders counts once, and each
// collider without a body counts as one static object.
std::size_t PhysicsWorldImpl::SimulatedObjectCount() {
  Flush();
  return _inWorld.size();
}

}  // namespace Engine
