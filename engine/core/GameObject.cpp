/*
 * Looks objects up by walking the current world's list, and reports changes of activity and new
 * components to that world. Parents and children are read through the transform, so the hierarchy
 * calls need it to be set.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/run/RunModules.h"

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

namespace {
// The object whose AddComponent is making a component right now, for the component's constructor.
struct ComponentOwner {
  GameObject* Constructing = nullptr;
};
}  // namespace

GameObject*& GameObject::ConstructingOwner() {
  // Kept among the run's modules instead of in a static, so the slot belongs to one run. The
  // reference lets AddComponent set it and put it back.
  return RunModules::Current().Get<ComponentOwner>().Constructing;
}

GameObject& GameObject::Create(std::string name) {
  return World::Current().CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(const std::string& name) {
  for (const auto& o : World::Current().Objects()) {
    // An object waiting for its destruction can still be in the list, so it is skipped explicitly.
    if (o->ActiveInHierarchy() && !o->DestroyRequested() && o->Name() == name) {
      return o.get();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (const auto& o : World::Current().Objects()) {
    if (o->ActiveInHierarchy() && !o->DestroyRequested() && o->CompareTag(tag)) {
      return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> result;
  for (const auto& o : World::Current().Objects()) {
    if (o->ActiveInHierarchy() && !o->DestroyRequested() && o->CompareTag(tag)) {
      result.push_back(o.get());
    }
  }
  return result;
}

std::size_t GameObject::ChildCount() const {
  return _transform->ChildCount();
}

GameObject& GameObject::Child(std::size_t index) const {
  return _transform->GetChild(index).GetGameObject();
}

GameObject* GameObject::ParentObject() const {
  Transform* parent = _transform->Parent();
  return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) {
    return;
  }
  _activeSelf = active;
  // Only the object's own flag has changed by now; ActiveInHierarchy is not written here.
  World::Current().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer. The component joins the list before the world hears
  // of it, so a look-up made from there finds it.
  Component& ref = *component;
  _components.push_back(std::move(component));
  World::Current().OnComponentAttached(ref);
}

}  // namespace Engine
