/*
 * Passes each call on to the running simulation, which all functions but CurrentGravity reach
 * through Current, so that even a plain query such as Gravity makes the simulation if there is
 * none, whereas CurrentGravity looks it up with Find.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine::Physics {

std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  LayerMask mask) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, mask);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
}

Vector3 Gravity() {
  return PhysicsWorld::Current().Gravity();
}

Vector3 CurrentGravity() {
  const PhysicsWorld* world = PhysicsWorld::Find();
  return world != nullptr ? world->Gravity() : DefaultGravity;
}

void SetGravity(const Vector3& gravity) {
  PhysicsWorld::Current().SetGravity(gravity);
}

}  // namespace Engine::Physics
