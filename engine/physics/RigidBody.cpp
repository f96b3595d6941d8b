#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

namespace {

btScalar Flag(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return HasAny(set, flag) ? 0.0f : 1.0f;
}

// Drag as the velocity lost per step, v ← v / (1 + drag·dt), in Bullet's form v ← v·(1 − d)^dt.
btScalar BulletDamping(float drag, float step) {
  if (drag <= 0.0f || step <= 0.0f) {
    return 0.0f;
  }
  // Raising (1 − d) to dt must give 1 / (1 + drag·dt), hence the exponent −1/dt. With drag 1 and
  // step 0.02, d = 1 − 1.02^−50 ≈ 0.63, and each step multiplies velocity by 1/1.02 ≈ 0.98.
  const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
  return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

}  // namespace

RigidBody::RigidBody() : _bullet(std::make_unique<BulletBody>(this, nullptr, GetGameObject())) {
  ApplyMotionSettings();
}

// Leaving comes first, while _bullet still exists; members are destroyed after this body runs.
RigidBody::~RigidBody() {
  PhysicsWorldImpl::Leave(*this);
}

void RigidBody::OnEnable() {
  PhysicsWorldImpl::Join(*this);
}

void RigidBody::OnDisable() {
  PhysicsWorldImpl::Leave(*this);
}

void RigidBody::ApplyMotionSettings() {
  btRigidBody& rigid = _bullet->Rigid;
  const int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (_kinematic) {
    // Bullet marks a body of zero mass as static, so the flags saved above are written back
    // afterwards, with only the kinematic one added.
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Zero mass would make the body static in Bullet, so a tiny floor keeps it dynamic.
    const btScalar mass = std::max(_mass, 1e-6f);
    // Without colliders there is no shape to derive inertia from, so the mass serves for each
    // axis.
    btVector3 inertia(mass, mass, mass);
    if (!_bullet->Colliders.empty()) {
      rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    rigid.setMassProps(mass, inertia);
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    // Only the forcing call gets out of DISABLE_DEACTIVATION; otherwise a formerly kinematic body
    // could never fall asleep.
    if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
      rigid.forceActivationState(ACTIVE_TAG);
    }
    rigid.activate(true);
  }
  // Stops Bullet from replacing this body's own gravity with the world's when it is added or world
  // gravity changes.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  PhysicsWorldImpl& physics = PhysicsWorld::Current().Internals();
  // Bullet turns this acceleration into a force using the mass, so the mass must be set first.
  rigid.setGravity(physics.GravityFor(*this));
  const btVector3 linear(Flag(_constraints, RigidBodyConstraints::FreezePositionX),
                         Flag(_constraints, RigidBodyConstraints::FreezePositionY),
                         Flag(_constraints, RigidBodyConstraints::FreezePositionZ));
  const btVector3 angular(Flag(_constraints, RigidBodyConstraints::FreezeRotationX),
                          Flag(_constraints, RigidBodyConstraints::FreezeRotationY),
                          Flag(_constraints, RigidBodyConstraints::FreezeRotationZ));
  rigid.setLinearFactor(linear);
  rigid.setAngularFactor(angular);
  // The factors only scale later changes, so speed already present on a frozen axis is removed
  // here: with Y frozen, (3, 5, 2) becomes (3, 0, 2).
  rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
  rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
  ApplyDamping();
}

void RigidBody::ApplyDamping() {
  const float step = PhysicsWorld::Current().Internals().FixedStep();
  _bullet->Rigid.setDamping(BulletDamping(_drag, step), BulletDamping(_angularDrag, step));
}

void RigidBody::SetMass(float mass) {
  _mass = mass;
  ApplyMotionSettings();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (_kinematic == kinematic) {
    return;
  }
  _kinematic = kinematic;
  _bullet->Rigid.setLinearVelocity(btVector3(0, 0, 0));
  _bullet->Rigid.setAngularVelocity(btVector3(0, 0, 0));
  ApplyMotionSettings();
  if (_registered) {
    PhysicsWorld::Current().Internals().Readd(*this);
  }
}

void RigidBody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  _bullet->Rigid.setGravity(PhysicsWorld::Current().Internals().GravityFor(*this));
  if (!_kinematic) {
    // A sleeping body would not respond to the new gravity until something else woke it.
    _bullet->Rigid.activate(true);
  }
}

void RigidBody::SetDrag(float drag) {
  _drag = std::max(0.0f, drag);
  ApplyDamping();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  _angularDrag = std::max(0.0f, angularDrag);
  ApplyDamping();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  _constraints = constraints;
  ApplyMotionSettings();
}

Vector3 RigidBody::Velocity() const {
  return FromBullet(_bullet->Rigid.getLinearVelocity());
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (_kinematic) {
    return;
  }
  // Bullet's setter ignores the frozen axes; the factor keeps them still.
  btRigidBody& rigid = _bullet->Rigid;
  rigid.setLinearVelocity(ToBullet(velocity) * rigid.getLinearFactor());
  rigid.activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  return FromBullet(_bullet->Rigid.getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (_kinematic) {
    return;
  }
  btRigidBody& rigid = _bullet->Rigid;
  rigid.setAngularVelocity(ToBullet(angularVelocity) * rigid.getAngularFactor());
  rigid.activate(true);
}

// For mass 2, a value of 10 and a step of 0.02, the speed gained is 0.1 with Force, 0.2 with
// Acceleration, 5 with Impulse and 10 with VelocityChange.
void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  if (_kinematic) {
    return;
  }
  btRigidBody& rigid = _bullet->Rigid;
  const btVector3 f = ToBullet(force);
  // Same floor as in ApplyMotionSettings, so that multiplying by it cancels Bullet's division
  // exactly.
  const btScalar mass = std::max(_mass, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rigid.applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rigid.applyCentralImpulse(f * mass);
      break;
  }
  rigid.activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (_kinematic) {
    return;
  }
  btRigidBody& rigid = _bullet->Rigid;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyTorque(t);
      break;
    case ForceMode::Impulse:
      rigid.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      // Rotational inertia differs by axis, so no single mass can cancel it; the velocity is
      // changed directly, by one step's worth: 10 rad/s² at 0.02 adds 0.2 rad/s.
      rigid.setAngularVelocity(rigid.getAngularVelocity() +
                               t * rigid.getAngularFactor() *
                                   PhysicsWorld::Current().Internals().FixedStep());
      break;
    case ForceMode::VelocityChange:
      rigid.setAngularVelocity(rigid.getAngularVelocity() + t * rigid.getAngularFactor());
      break;
  }
  rigid.activate(true);
}

Vector3 RigidBody::Position() const {
  if (!_bullet->InWorld) {
    return GetTransform().Position();
  }
  // Undoes Offset to get from Bullet's body frame back to the transform's: unrotated, a body at
  // height 6 with an offset of 1 up gives 5.
  return FromBullet((_bullet->Rigid.getWorldTransform() * _bullet->Offset.inverse()).getOrigin());
}

Quaternion RigidBody::Rotation() const {
  if (!_bullet->InWorld) {
    return GetTransform().Rotation();
  }
  // Offset is not undone here, so the result matches the transform only while Offset holds no
  // rotation.
  return FromBullet(_bullet->Rigid.getWorldTransform().getRotation());
}

void RigidBody::Sleep() {
  if (_kinematic) {
    return;
  }
  btRigidBody& rigid = _bullet->Rigid;
  // Clearing the velocities makes the body start from rest when woken, instead of resuming its old
  // motion.
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (!_kinematic) {
    _bullet->Rigid.activate(true);
  }
}

void RigidBody::SetSleepThresholds(float linear, float angular, float delaySeconds) {
  _bullet->Rigid.setSleepingThresholds(std::max(0.0f, linear), std::max(0.0f, angular));
  _bullet->SleepDelay = std::clamp(delaySeconds, 0.0f, DefaultSleepDelay);
}

bool RigidBody::IsSleeping() const {
  return !_kinematic && _bullet->Rigid.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
