/*
 * Binds a component to its game object during construction, then answers for name, tag and
 * transform from that object.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace Engine {

// AddComponent fills this slot for the length of the constructor; with no add under way it is null
// and construction throws.
Component::Component() : _gameObject(GameObject::ConstructingOwner()) {
  if (_gameObject == nullptr) {
    throw std::logic_error("Components are made with GameObject::AddComponent");
  }
}

Transform& Component::GetTransform() const {
  return _gameObject->GetTransform();
}
const std::string& Component::Name() const {
  return _gameObject->Name();
}
const std::string& Component::Tag() const {
  return _gameObject->Tag();
}
bool Component::CompareTag(const std::string& tag) const {
  return _gameObject->CompareTag(tag);
}
bool Component::DestroyRequested() const {
  return Object::DestroyRequested() || _gameObject->DestroyRequested();
}

}  // namespace Engine
