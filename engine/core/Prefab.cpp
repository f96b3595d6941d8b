/*
 * Runs a prefab's recipe inside a world build, attaches and places the resulting root, and wakes
 * the tree once the outermost build has ended.
 */
#include "engine/core/Prefab.h"

#include <optional>
#include <stdexcept>

#include "engine/core/World.h"

namespace Engine {

namespace {

struct Pose {
  Vector3 Position;
  Quaternion Rotation;
};

}  // namespace

static GameObject& Build(const Prefab& prefab, const Prefab::Recipe& recipe, Transform* parent,
                         const std::optional<Pose>& pose) {
  if (!prefab.Valid()) {
    throw std::invalid_argument("The prefab to instantiate is empty");
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = &recipe();
    // Attach before posing: the world pose is turned into local values through the parent. Without
    // a pose, passing false keeps the recipe's local values.
    if (parent != nullptr) {
      root->GetTransform().SetParent(parent, false);
    }
    if (pose) {
      root->GetTransform().SetPositionAndRotation(pose->Position, pose->Rotation);
    }
  } catch (...) {
    // Each BeginBuild needs its EndBuild, or Building would stay true and later objects would not
    // wake.
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  // A recipe that instantiates inner prefabs wakes them with its own tree.
  if (!world.Building()) {
    world.Wake(*root);
  }
  return *root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Build(prefab, prefab._recipe, parent, Pose{position, rotation});
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  return Build(prefab, prefab._recipe, parent, std::nullopt);
}

}  // namespace Engine
