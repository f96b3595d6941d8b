// A part attached to a game object. Constructed through GameObject::AddComponent, which makes the
// owner known already inside the component's constructor.
#pragma once

#include <string>
#include <vector>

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
  GameObject* _gameObject;
};

}  // namespace Engine

// The component templates need the full game object; GameObject.h defines them.
#include "engine/core/GameObject.h"
