// What a behaviour learns about a new contact in OnCollisionEnter: the other collider, its object and
// rigid body, how fast the two met and where they touch.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class RigidBody;

struct ContactPoint {
  Vector3 Point;
  // Points from the other collider towards this object's collider.
  Vector3 Normal;
  // Negative while the two overlap.
  float Separation = 0.0f;
};

class Collision {
 public:
  Collision(Ref<Collider> collider, Ref<GameObject> gameObject, Ref<RigidBody> rigidBody,
            const Vector3& relativeVelocity, std::vector<ContactPoint> contacts)
      : _collider(std::move(collider)),
        _gameObject(std::move(gameObject)),
        _rigidBody(std::move(rigidBody)),
        _relativeVelocity(relativeVelocity),
        _contacts(std::move(contacts)) {}

  // The other collider, the object it sits on and the rigid body it belongs to (nullptr when static).
  Collider* GetCollider() const { return _collider.Get(); }
  GameObject* GetGameObject() const { return _gameObject.Get(); }
  RigidBody* GetRigidBody() const { return _rigidBody.Get(); }
  Transform* GetTransform() const {
    GameObject* object = _gameObject.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
  }
  // This object's velocity minus the other's, just before they met.
  const Vector3& RelativeVelocity() const { return _relativeVelocity; }
  const std::vector<ContactPoint>& Contacts() const { return _contacts; }
  std::size_t ContactCount() const { return _contacts.size(); }
  const ContactPoint& GetContact(std::size_t index) const { return _contacts.at(index); }

 private:
  // Takes the points back once the callbacks have run, to fill them again in a later step.
  friend class ContactTracker;

  Ref<Collider> _collider;
  Ref<GameObject> _gameObject;
  Ref<RigidBody> _rigidBody;
  Vector3 _relativeVelocity;
  std::vector<ContactPoint> _contacts;
};

}  // namespace Engine
