// The simulation as a module of the frame loop. Each fixed step it moves kinematic bodies to their
// transforms, advances Bullet by exactly that step, writes dynamic poses back to their transforms,
// then sends OnCollisionEnter for every pair that began touching, to both objects, in a stable order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/Physics.h"
#include "engine/run/RuntimeModule.h"

namespace Engine {

class RunModules;
class PhysicsWorldImpl;

class PhysicsWorld final : public RuntimeModule {
 public:
  explicit PhysicsWorld(RunModules& modules);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's simulation, made on first use.
  static PhysicsWorld& Current();
  // The running engine's simulation if it exists.
  static PhysicsWorld* Find();

  ModuleSlot Slot() const override { return ModuleSlot::Physics; }
  void OnFixedStep(float step) override;

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    LayerMask mask);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);

  // Bodies and colliders currently in the simulation (after the pending changes are applied).
  std::size_t SimulatedObjectCount();

  PhysicsWorldImpl& Internals() { return *_impl; }

 private:
  std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace Engine
