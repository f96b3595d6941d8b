/*
 * Builds a Bullet hinge from the joint's two frames, where a change of limits replaces the
 * constraint but keeps the rest pose, so the angles still count from the pose in which the joint
 * first took hold.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

void HingeJoint::SetUseLimits(bool useLimits) {
  _useLimits = useLimits;
  JointChanged(false);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  _limits = limits;
  JointChanged(false);
}

Quaternion HingeJoint::OwnFrameRotation() const {
  return FrameRotation(Vector3::Up());
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, btRigidBody* connected,
                                                              const btTransform& ownFrame,
                                                              const btTransform& connectedFrame) const {
  // Bullet's hinge turns about the frame's z axis; ours about its x axis.
  const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
  std::unique_ptr<btHingeConstraint> hinge;
  if (connected != nullptr) {
    // Both frames get the same quarter turn, which lays z along the old x; turning only one would
    // shift the zero angle.
    hinge = std::make_unique<btHingeConstraint>(own, *connected, ownFrame * toZ, connectedFrame * toZ);
  } else {
    hinge = std::make_unique<btHingeConstraint>(own, ownFrame * toZ);
  }
  if (_useLimits) {
    hinge->setLimit(_limits.Min * Mathf::Deg2Rad, _limits.Max * Mathf::Deg2Rad);
  }
  return hinge;
}

}  // namespace Engine
