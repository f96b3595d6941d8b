#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  _swingAxis = axis;
  JointChanged(true);
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  _lowTwist = std::min(low, high);
  _highTwist = std::max(low, high);
  JointChanged(false);
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  _swing1 = swing1;
  _swing2 = swing2;
  JointChanged(false);
}

Quaternion CharacterJoint::OwnFrameRotation() const {
  return FrameRotation(_swingAxis);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& own, btRigidBody* connected,
                                                                  const btTransform& ownFrame,
                                                                  const btTransform& connectedFrame) const {
  // Bullet's twist range is symmetric: turning the own frame by the range's middle centres it.
  const float middle = (_lowTwist + _highTwist) * 0.5f * Mathf::Deg2Rad;
  const float halfRange = std::max((_highTwist - _lowTwist) * 0.5f * Mathf::Deg2Rad, 0.01f);
  const btTransform centred = ownFrame * btTransform(btQuaternion(btVector3(1, 0, 0), middle));
  std::unique_ptr<btConeTwistConstraint> cone;
  if (connected != nullptr) {
    cone = std::make_unique<btConeTwistConstraint>(own, *connected, centred, connectedFrame);
  } else {
    cone = std::make_unique<btConeTwistConstraint>(own, centred);
  }
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
  cone->setLimit(std::max(_swing2, 1.0f) * Mathf::Deg2Rad, std::max(_swing1, 1.0f) * Mathf::Deg2Rad,
                 halfRange);
  return cone;
}

}  // namespace Engine
