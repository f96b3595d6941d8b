// The engine's objects: creation, activation, callbacks in frame order and end-of-frame destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PassList.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchStack.h"

namespace Engine {

class RoutineScheduler;
struct TimeState;

class World {
 public:
  World(RoutineScheduler& routines, const TimeState& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  GameObject& CreateGameObject(std::string name);
  // Takes effect at the end of the frame (or after `delay` seconds of game time).
  void Destroy(Object& object, float delay = 0.0f);
  // Destroys the object and its children now (scene unloads), with OnDisable and OnDestroy.
  void DestroyImmediate(GameObject& object);
  // Destroys every object now, children with their roots; used at shutdown while the world is current.
  void DestroyAllObjects();

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The same into `found`, which is cleared first and keeps its capacity (frames that look up every frame).
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

  // Frame phases.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void RunEndOfFrame();
  void SendApplicationQuit();
  void SendApplicationPause(bool paused);
  // Contact and particle callbacks go to every active behaviour of the object.
  void SendCollisionEnter(GameObject& object, const Collision& collision);
  void SendParticleSystemStopped(GameObject& object);

  // While building (prefab recipes, scene recipes) new behaviours wait for Wake.
  void BeginBuild() { ++_buildDepth; }
  void EndBuild() { --_buildDepth; }
  bool Building() const { return _buildDepth > 0; }
  // Awake and OnEnable for every active behaviour of the tree that has not woken yet.
  void Wake(GameObject& root);

  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& Routines() { return _routines; }

  // Counts the changes that can move what is placed through the hierarchy (UI rectangles and their layout
  // groups): parents, sibling order, active flags, local scales, components added or destroyed, and
  // whatever the placed things note themselves. While it stays
  // the same, a kept placement is still right.
  std::uint64_t PlacementEdits() const { return _placementEdits; }
  void NotePlacementEdit() { ++_placementEdits; }

  // Called by game objects and behaviours.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnParentChanged(Transform& transform);
  void OnEnabledChanged(Behaviour& behaviour);
  void MoveToScene(GameObject& object, Scene& scene);

 private:
  template <typename F>
  void Invoke(Behaviour& behaviour, F&& callback);
  template <typename F>
  void ForEachBehaviour(F&& f);
  void WakeBehaviour(Behaviour& behaviour);
  void DisableBehaviour(Behaviour& behaviour, bool stopRoutines);
  void RefreshActive(GameObject& object);
  // Marks the tree's members whose ancestor waits for its destruction.
  void RefreshDoomed(GameObject& root);
  void DestroyTree(GameObject& root);
  void SendDestroyCallbacks(const std::vector<GameObject*>& objects);
  void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;
  void SetSceneOfTree(GameObject& root, Scene& scene);
  void DestroyComponentNow(Component& component);
  // A snapshot of the object's behaviours: callbacks run over it may add or remove components.
  ScratchStack<Behaviour*>::Lease BehavioursOf(const GameObject& object);

  RoutineScheduler& _routines;
  const TimeState& _time;
  std::vector<std::unique_ptr<GameObject>> _objects;
  PassList<Behaviour> _behaviours;
  struct Doomed {
    Object* Target;
    std::shared_ptr<ObjectLife> Life;
    double At;
  };
  // The life tokens let the queues skip objects that something else freed first.
  std::vector<Doomed> _destroyQueue;
  std::vector<Doomed> _delayed;
  std::unique_ptr<SceneManager> _scenes;
  // Work buffers of the tree walks and callback deliveries above, which callbacks may nest.
  ScratchStack<GameObject*> _objectScratch;
  ScratchStack<Behaviour*> _behaviourScratch;
  ScratchStack<std::shared_ptr<ObjectLife>> _lifeScratch;
  ScratchStack<Doomed> _doomedScratch;
  int _buildDepth = 0;
  std::uint64_t _placementEdits = 0;
};

// Destroys an object or component at the end of the frame (or after `delay` seconds of game time).
void Destroy(Object& object, float delay = 0.0f);
void Destroy(const Ref<GameObject>& object, float delay = 0.0f);

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <typename T>
void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) {
  World::Current().FindObjectsOfType(found, includeInactive);
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> result;
  FindObjectsOfType(result, includeInactive);
  return result;
}

template <typename T>
void World::FindObjectsOfType(std::vector<T*>& found, bool includeInactive) const {
  found.clear();
  for (const auto& object : _objects) {
    // A tree waiting for its destruction is gone for look-ups already.
    if (object->DestroyRequested() || !object->GetScene().IsLoaded()) {
      continue;
    }
    if (!includeInactive && !object->ActiveInHierarchy()) {
      continue;
    }
    for (const auto& component : object->Components()) {
      T* t = component->As<T>();
      if (t != nullptr && !component->DestroyRequested()) {
        found.push_back(t);
      }
    }
  }
}

}  // namespace Engine
