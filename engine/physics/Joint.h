// Base of the joints that hold a ragdoll together. A joint links the rigid body on its own object to
// `ConnectedBody` (or to a fixed point of the world without one). `Anchor` and `Axis` are in the own
// body's local space; the connected side is fixed from the two bodies' poses when the joint first
// takes hold, so later rebuilds keep the rest pose.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

class RigidBody;
struct BulletBody;

class Joint : public Behaviour {
 public:
  ~Joint() override;

  RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(RigidBody* body);
  const Vector3& Anchor() const { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  const Vector3& Axis() const { return _axis; }
  void SetAxis(const Vector3& axis);
  // Whether the two joined bodies collide with each other (off by default).
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

 protected:
  Joint();
  void OnEnable() override;
  void OnDisable() override;
  // A setting changed: the joint is rebuilt before the next step.
  void JointChanged(bool resetRestPose);
  // The joint's frame in the own body's space: x along Axis, y along `secondary` made orthogonal.
  Quaternion FrameRotation(const Vector3& secondary) const;

 private:
  friend class PhysicsWorldImpl;
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* connected,
                                                            const btTransform& ownFrame,
                                                            const btTransform& connectedFrame) const = 0;
  virtual Quaternion OwnFrameRotation() const = 0;

  Ref<RigidBody> _connectedBody;
  Vector3 _anchor;
  Vector3 _axis = Vector3::Right();
  bool _enableCollision = false;
  bool _registered = false;
  // The connected side's frame in the connected body's space (or the world's), once fixed.
  bool _restFixed = false;
  Vector3 _connectedAnchor;
  Quaternion _connectedRotation;
  std::unique_ptr<btTypedConstraint> _constraint;
  BulletBody* _linkedOwn = nullptr;
  BulletBody* _linkedConnected = nullptr;
};

}  // namespace Engine
