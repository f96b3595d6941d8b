/*
 * Enters the collider into the simulation while it is enabled and takes it out on disabling or
 * destruction, while a change of shape only sets marks that the simulation acts on later.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  PhysicsWorldImpl::Leave(*this);
}

void Collider::OnEnable() {
  PhysicsWorldImpl::Join(*this);
}

void Collider::OnDisable() {
  PhysicsWorldImpl::Leave(*this);
}

void Collider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world != nullptr ? world->Internals().AttachedBody(*this) : nullptr;
}

void Collider::ShapeChanged() {
  _shapeDirty = true;
  // An unregistered collider needs no mark in the world, because registering it marks both.
  if (_registered) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
      world->Internals().MarkChanged();
    }
  }
}

}  // namespace Engine
