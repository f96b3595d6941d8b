// An object of a scene: name, tag, layer, active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class Transform;

// Components are owned here and searched by type through Component::As, which answers from each
// concrete type's table after the first cast. Look-ups downward recurse through Child, and
// look-ups upward follow ParentObject until it returns null.
class GameObject final : public Object {
 public:
  // A new root object in the active scene.
  static GameObject& Create(std::string name = "GameObject");
  // The first active object with that name / tag in the loaded scenes, or nullptr.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  ~GameObject() override;

  // True for a request on this object itself or on an ancestor; the two flags stay separate, so
  // either one is enough.
  bool DestroyRequested() const override { return Object::DestroyRequested() || _ancestorDoomed; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  Transform& GetTransform() const { return *_transform; }
  Scene& GetScene() const { return *_scene; }

  // The object's own switch, which can be true while ActiveInHierarchy is false; the child
  // look-ups test the latter.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Shows or hides the object and, through inheritance, its children.
  void SetActive(bool active);

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // The same into `found`, which is cleared first and keeps its capacity.
  template <typename T>
  void GetComponents(std::vector<T*>& found) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same, appended to `found` (which keeps its capacity between frames).
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // The pointers stay owned by this object; callers may walk the list but not keep or release its
  // entries.
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  // The hierarchy as game objects (the transform has it as transforms).
  std::size_t ChildCount() const;
  GameObject& Child(std::size_t index) const;
  GameObject* ParentObject() const;

 private:
  friend class World;
  friend class Component;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Returns a reference to the slot itself, so AddComponent can set the owner before a constructor
  // runs and put the old value back afterwards.
  static GameObject*& ConstructingOwner();

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  // An ancestor waits for its destruction: look-ups treat this object as gone already.
  bool _ancestorDoomed = false;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  GameObject*& owner = ConstructingOwner();
  // Constructors can nest: if A's constructor adds B to another object, the slot names that object
  // while B is built, then must name A's owner again for the rest of A's construction.
  GameObject* const previous = owner;
  owner = this;
  std::unique_ptr<T> component;
  try {
    component = std::make_unique<T>(std::forward<Args>(args)...);
  } catch (...) {
    // Without this, a throwing constructor would leave the slot naming this object for whatever is
    // constructed next.
    owner = previous;
    throw;
  }
  owner = previous;
  // Is and As read this table through _type, which is still null while T's constructor runs, so it
  // has to be set before Attach puts the component within reach of look-ups.
  component->_type = &ComponentType::Of<T>();
  // Taken before the move, which leaves `component` null; the object itself stays at the same
  // address.
  T& result = *component;
  Attach(std::move(component));
  return result;
}

template <typename T>
T* GameObject::GetComponent() const {
  // The first match in list order wins, and a component of a type derived from T counts as a
  // match.
  for (const auto& c : _components) {
    if (T* t = c->As<T>()) {
      return t;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  GetComponents(result);
  return result;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& found) const {
  found.clear();
  for (const auto& c : _components) {
    if (T* t = c->As<T>()) {
      found.push_back(t);
    }
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole branch, its own components included.
  if (!includeInactive && !_activeInHierarchy) {
    return nullptr;
  }
  if (T* own = GetComponent<T>()) {
    return own;
  }
  // Depth first: with children A and B, everything below A is searched before B itself.
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (T* found = Child(i).GetComponentInChildren<T>(includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  GetComponentsInChildren(result, includeInactive);
  return result;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
  // Nothing is cleared here, because the recursion below passes the same vector down and each
  // level adds to it. A caller reusing a vector between frames clears it first.
  if (!includeInactive && !_activeInHierarchy) {
    return;
  }
  for (const auto& c : _components) {
    if (T* t = c->As<T>()) {
      found.push_back(t);
    }
  }
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Child(i).GetComponentsInChildren(found, includeInactive);
  }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, so its own components win over a parent's; active flags are not
  // consulted.
  for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
    if (T* found = o->GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  // The component look-ups forward to the owner, so they search the whole object, this component
  // included.
  return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine

// Most users of a game object also move it.
#include "engine/core/Transform.h"
