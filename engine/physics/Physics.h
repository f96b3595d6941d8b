// Queries and settings of the running simulation: ray casts, the layer collision matrix, gravity.
#pragma once

#include <limits>
#include <optional>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class RigidBody;

// Safe to keep across frames: the collider and body read as nullptr once destroyed.
struct RaycastHit {
  Vector3 Point;
  Vector3 Normal;
  float Distance = 0.0f;
  Ref<Collider> HitCollider;
  // The body the collider belongs to; empty when it is static.
  Ref<RigidBody> HitRigidBody;

  Collider* GetCollider() const { return HitCollider.Get(); }
  RigidBody* GetRigidBody() const { return HitRigidBody.Get(); }
};

namespace Physics {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// The world's gravity until SetGravity changes it.
constexpr Vector3 DefaultGravity{0.0f, -9.81f, 0.0f};

// The closest collider of a layer in `mask` that the ray meets within `maxDistance`.
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance = Infinity, LayerMask mask = LayerMask::Everything());
// Whether colliders on layers a and b pass through each other (and report no contacts).
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
Vector3 Gravity();
// The gravity without making the simulation when there is none yet (then DefaultGravity).
Vector3 CurrentGravity();
void SetGravity(const Vector3& gravity);

}  // namespace Physics

}  // namespace Engine
