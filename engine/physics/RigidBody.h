// A body the simulation moves. A dynamic body writes its pose to its transform after each fixed
// step; a kinematic body follows its transform and pushes dynamic bodies out of its way.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct BulletBody;

enum class ForceMode {
  // Continuous force (mass × acceleration) for the next fixed step.
  Force,
  // Continuous acceleration, regardless of mass, for the next fixed step.
  Acceleration,
  // Instant change of momentum.
  Impulse,
  // Instant change of velocity, regardless of mass.
  VelocityChange,
};

enum class RigidBodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
  return static_cast<RigidBodyConstraints>(~static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(RigidBodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidBodyConstraints set, RigidBodyConstraints flags) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

class RigidBody final : public Behaviour {
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _kinematic; }
  // Switching to dynamic starts from rest; the pose is the transform's.
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // Linear and angular drag: the share of velocity lost per second, roughly.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);

  // Frozen axes keep their position (or rotation) under forces, impulses, contacts and set velocities.
  RigidBodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidBodyConstraints constraints);

  // World-space velocities (angular in radians per second).
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);

  // Forces and impulses act on dynamic bodies only; a kinematic body ignores them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The pose of the body in the simulation (its transform's after each step).
  Vector3 Position() const;
  Quaternion Rotation() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // A dynamic body falls asleep (it and the bodies it touches or is joined to stay still, unsimulated,
  // until a force, an impulse, a set velocity, a moved transform or a moving body wakes them) once all
  // of them kept their speeds under their thresholds for their delays. By default 0.8 units and 1 radian
  // a second for two seconds; a delay is at most two seconds.
  void SetSleepThresholds(float linear, float angular, float delaySeconds = DefaultSleepDelay);
  static constexpr float DefaultSleepDelay = 2.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorldImpl;
  void ApplyMotionSettings();
  void ApplyDamping();

  float _mass = 1.0f;
  bool _kinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  RigidBodyConstraints _constraints = RigidBodyConstraints::None;
  bool _registered = false;
  std::unique_ptr<BulletBody> _bullet;
};

}  // namespace Engine
