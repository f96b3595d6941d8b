// A joint that turns about one axis, optionally between two angles (degrees).
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

// Angles are counted from the rest pose, and MakeConstraint converts them to radians.
struct JointLimits {
  float Min = 0.0f;
  float Max = 0.0f;
};

class HingeJoint final : public Joint {
 public:
  HingeJoint() = default;

  bool UseLimits() const { return _useLimits; }
  void SetUseLimits(bool useLimits);
  const JointLimits& Limits() const { return _limits; }
  void SetLimits(const JointLimits& limits);

 private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* connected,
                                                    const btTransform& ownFrame,
                                                    const btTransform& connectedFrame) const override;
  // Up only settles where the frame's y axis points; the hinge line itself comes from Axis.
  Quaternion OwnFrameRotation() const override;

  // While this is off the stored limits are kept but not passed to Bullet.
  bool _useLimits = false;
  JointLimits _limits;
};

}  // namespace Engine
