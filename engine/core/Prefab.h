// A template object: a named recipe that builds a fresh object tree and returns its root.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

class Prefab {
 public:
  using Recipe = std::function<GameObject&()>;

  Prefab() = default;
  Prefab(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

  const std::string& Name() const { return _name; }
  bool Valid() const { return static_cast<bool>(_recipe); }

 private:
  friend GameObject& Instantiate(const Prefab&, const Vector3&, const Quaternion&, Transform*);
  friend GameObject& Instantiate(const Prefab&, Transform*);
  std::string _name;
  Recipe _recipe;
};

// Builds the prefab's tree, places it (world pose, under `parent` when given), then wakes it:
// Awake and OnEnable run for its active behaviours after every object of the tree exists.
GameObject& Instantiate(const Prefab& prefab, const Vector3& position = Vector3::Zero(),
                        const Quaternion& rotation = Quaternion::Identity(), Transform* parent = nullptr);
// Builds the prefab's tree under `parent`, keeping the recipe's local pose.
GameObject& Instantiate(const Prefab& prefab, Transform* parent);

}  // namespace Engine
