/*
 * Ties a Bullet rigid body to its engine object and answers what kind of body it is, which
 * collider a hit belongs to and where it stands.
 */
#include "engine/physics/BulletBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

// Rigid starts with zero mass and the Empty shape, which is declared before it and so already
// exists.
BulletBody::BulletBody(RigidBody* body, Collider* staticCollider, GameObject& object)
    : Body(body), StaticCollider(staticCollider), Object(object), Rigid(0.0f, nullptr, &Empty) {
  // BodyOf casts this pointer back, so the struct must stay at its address.
  Rigid.setUserPointer(this);
}

BulletBody::~BulletBody() = default;

bool BulletBody::IsDynamic() const {
  return Body != nullptr && !Body->IsKinematic();
}

bool BulletBody::IsKinematic() const {
  return Body != nullptr && Body->IsKinematic();
}

Collider* ColliderAt(const BulletBody& body, int childIndex) {
  if (body.Colliders.empty()) {
    return nullptr;
  }
  if (body.Compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < body.Colliders.size()) {
    return body.Colliders[static_cast<std::size_t>(childIndex)];
  }
  return body.Colliders.front();
}

btTransform PoseOf(const BulletBody& body) {
  const Transform& t = body.Object.GetTransform();
  // Multiplying on the right applies the offset in the object's own rotated frame.
  return btTransform(ToBullet(t.Rotation()), ToBullet(t.Position())) * body.Offset;
}

}  // namespace Engine
