// A part attached to a game object. Constructed through GameObject::AddComponent, which makes the
// owner known already inside the component's constructor. The look-ups of other components
// (GetComponent and the like) need the full game object: GameObject.h defines them, and code that calls
// them includes it.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(const std::string& tag) const;
  bool DestroyRequested() const override;

  // Whether this component is a T (of that type or one derived from it), read from its type's table.
  template <typename T>
  bool Is() const;
  // This component as a T, or nullptr.
  template <typename T>
  T* As();

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component();

 private:
  friend class GameObject;
  GameObject* _gameObject;
  // Set by AddComponent, which knows the concrete type.
  ComponentType* _type = nullptr;
};

template <typename T>
bool Component::Is() const {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    const ComponentTypeId id = ComponentTypeIdOf<T>();
    const ComponentType::Answer known = _type->Known(id);
    if (known != ComponentType::Answer::Unknown) {
      return known == ComponentType::Answer::Yes;
    }
    return _type->Learn(id, dynamic_cast<const T*>(this) != nullptr);
  }
}

template <typename T>
T* Component::As() {
  if (!Is<T>()) {
    return nullptr;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(this);
  } else {
    return dynamic_cast<T*>(this);
  }
}

}  // namespace Engine
