// A ball-and-socket joint with a twist about `Axis` and a swing cone about `SwingAxis`, the joint
// of ragdoll limbs. Limits are in degrees.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

class CharacterJoint final : public Joint {
 public:
  CharacterJoint() = default;

  const Vector3& SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  // Twist range about Axis, low below high.
  float LowTwistLimit() const { return _lowTwist; }
  float HighTwistLimit() const { return _highTwist; }
  void SetTwistLimits(float low, float high);
  // Half-angles of the swing cone about SwingAxis and about the third axis.
  float Swing1Limit() const { return _swing1; }
  float Swing2Limit() const { return _swing2; }
  void SetSwingLimits(float swing1, float swing2);

 private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* connected,
                                                    const btTransform& ownFrame,
                                                    const btTransform& connectedFrame) const override;
  Quaternion OwnFrameRotation() const override;

  Vector3 _swingAxis = Vector3::Up();
  float _lowTwist = -20.0f;
  float _highTwist = 70.0f;
  float _swing1 = 40.0f;
  float _swing2 = 40.0f;
};

}  // namespace Engine
