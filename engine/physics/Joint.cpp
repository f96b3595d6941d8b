/*
 * Holds a joint's settings and computes the frame that its subclasses build on. Setters that move
 * the frames also discard the fixed rest pose, while the others keep it. Either way a registered
 * joint loses its constraint at once and gets a new one at the next flush.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

Joint::Joint() = default;

Joint::~Joint() {
  PhysicsWorldImpl::Leave(*this);
}

void Joint::OnEnable() {
  PhysicsWorldImpl::Join(*this);
}

void Joint::OnDisable() {
  PhysicsWorldImpl::Leave(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
  _connectedBody = body;
  JointChanged(true);
}

void Joint::SetAnchor(const Vector3& anchor) {
  _anchor = anchor;
  JointChanged(true);
}

void Joint::SetAxis(const Vector3& axis) {
  _axis = axis;
  JointChanged(true);
}

void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  JointChanged(false);
}

void Joint::JointChanged(bool resetRestPose) {
  if (resetRestPose) {
    _restFixed = false;
  }
  if (_registered) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
      world->Internals().Changed(*this);
    }
  }
}

Quaternion Joint::FrameRotation(const Vector3& secondary) const {
  Vector3 x = _axis.Normalized();
  if (x == Vector3::Zero()) {
    x = Vector3::Right();
  }
  Vector3 y = secondary - x * Vector3::Dot(secondary, x);
  // A secondary direction parallel to the axis leaves nothing after the projection. For axis (0,
  // 1, 0) and Up, y is zero and |x.y| is 1, so Forward takes its place.
  if (y.SqrMagnitude() < 1e-8f) {
    const Vector3 other = std::abs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
    y = other - x * Vector3::Dot(other, x);
  }
  y = y.Normalized();
  // A rotation that takes +z to x × y and +y to y takes +x to x.
  return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

}  // namespace Engine
