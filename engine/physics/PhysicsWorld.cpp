#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// At the start of each frame the simulation notes which kinematic bodies the last frame moved, so that
// their velocity spans the real time of the move. The simulation itself runs in the fixed steps; this
// module gives it its place at the frame's start.
class PhysicsFrameStart final : public RuntimeModule {
 public:
  ModuleSlot Slot() const override { return ModuleSlot::PhysicsFrame; }
  void OnInput() override {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
      world->Internals().BeginFrame();
    }
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(RunModules& modules)
    : _impl(std::make_unique<PhysicsWorldImpl>(modules.Get<TimeState>())) {
  _impl->SetFixedStep(modules.Get<TimeState>().FixedDeltaTime);
  modules.Get<PhysicsFrameStart>();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
  return RunModules::Current().Get<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
  RunModules* run = RunModules::CurrentOrNull();
  return run != nullptr ? run->Find<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnFixedStep(float step) {
  _impl->Step(step);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask) {
  return _impl->Raycast(origin, direction, maxDistance, mask);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  _impl->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return !_impl->LayersCollide(a, b);
}

Vector3 PhysicsWorld::Gravity() const {
  return _impl->Gravity();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _impl->SetGravity(gravity);
}

std::size_t PhysicsWorld::SimulatedObjectCount() {
  return _impl->SimulatedObjectCount();
}

}  // namespace Engine
