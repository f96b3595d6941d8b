/*
 * Keeps the game objects and carries them from creation through waking, frame callbacks and
 * destruction. Behaviours sit in one pass list that the frame phases walk, and flags on each
 * behaviour decide which callbacks it may still get. Changes to activity, parents and enabled
 * state first settle flags over the affected tree, then wake or disable behaviours. Destroy only
 * marks and queues; RunEndOfFrame empties the queues. Callbacks can re-enter almost everything
 * here, so walks work on borrowed snapshots and check life tokens between callbacks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Guarded.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

// The scene manager receives this world while the scratch stacks and counters, declared after it,
// are not yet constructed, so its constructor must not call anything that uses them.
World::World(RoutineScheduler& routines, const TimeState& time)
    : _routines(routines), _time(time), _scenes(std::make_unique<SceneManager>(*this)) {
  // Room for a frame's usual removals, so that the first ones of play do not grow the queues.
  constexpr std::size_t Removals = 16;
  _destroyQueue.reserve(Removals);
  _delayed.reserve(Removals);
}

World::~World() {
  DestroyAllObjects();
}

// The list is searched afresh for each root, because the callbacks of the previous destruction may
// have added, freed or reparented objects.
void World::DestroyAllObjects() {
  // Children go with their roots; take the roots in reverse creation order.
  while (!_objects.empty()) {
    GameObject* root = nullptr;
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) {
      if ((*it)->GetTransform().Parent() == nullptr) {
        root = it->get();
        break;
      }
    }
    if (root == nullptr) {
      root = _objects.back().get();
    }
    DestroyImmediate(*root);
  }
}

// Throws instead of returning null, so callers such as the free Destroy functions use the result
// unchecked.
World& World::Current() {
  World* world = RunModules::Current().Find<World>();
  if (world == nullptr) {
    throw std::logic_error("The engine run has no world");
  }
  return *world;
}

template <typename F>
void World::Invoke(Behaviour& behaviour, F&& callback) {
  RunGuarded([&] { callback(behaviour); });
}

template <typename F>
void World::ForEachBehaviour(F&& f) {
  // Behaviours added during the pass wait for the next frame.
  _behaviours.ForEach(f);
}

GameObject& World::CreateGameObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& ref = *object;
  // The scene is set and the object is in the list before its first component is attached, so
  // attachment code finds a placed object.
  ref._scene = &_scenes->Active();
  _objects.push_back(std::move(object));
  ref._transform = &ref.AddComponent<Transform>();
  return ref;
}

void World::OnComponentAttached(Component& component) {
  ++_placementEdits;
  auto* behaviour = component.As<Behaviour>();
  if (behaviour == nullptr) {
    return;
  }
  // The slot is kept because removal from the pass list goes by index. A behaviour is listed even
  // while building or inactive; Wake or RefreshActive wakes it later.
  behaviour->_slot = _behaviours.Add(*behaviour);
  if (!Building() && component.GetGameObject().ActiveInHierarchy()) {
    WakeBehaviour(*behaviour);
  }
}

void World::WakeBehaviour(Behaviour& b) {
  // Callbacks follow the behaviour's own destroy only: an object destroyed this frame still lives
  // through the frame's callbacks.
  if (b.Object::DestroyRequested()) {
    return;
  }
  if (!b._awoken) {
    // Set before the call, so that a nested wake from inside Awake does not run Awake a second
    // time.
    b._awoken = true;
    Invoke(b, [](Behaviour& x) { x.Awake(); });
  }
  // Read after Awake, which may have disabled the behaviour or deactivated its object. A disabled
  // behaviour thus gets Awake now and OnEnable only once it is enabled.
  if (b._enabled && !b._enableSent && b.GetGameObject().ActiveInHierarchy()) {
    b._enableSent = true;
    Invoke(b, [](Behaviour& x) { x.OnEnable(); });
  }
}

// Routines stop when the object goes inactive or is destroyed, but go on when only the enabled
// flag is cleared. OnDisable is sent only to answer an earlier OnEnable, so repeated calls send it
// once.
void World::DisableBehaviour(Behaviour& b, bool stopRoutines) {
  if (stopRoutines) {
    _routines.StopAll(&b);
  }
  if (b._enableSent) {
    b._enableSent = false;
    Invoke(b, [](Behaviour& x) { x.OnDisable(); });
  }
}

void World::Wake(GameObject& root) {
  const auto tree = _objectScratch.Take();
  CollectTree(root, *tree);
  const auto lives = _lifeScratch.Take();
  // All tokens are taken before the first callback, since a callback may free an object further
  // down the list, whose pointer could then no longer be asked for its life.
  for (GameObject* o : *tree) {
    lives->push_back(o->Life());
  }
  for (std::size_t i = 0; i < tree->size(); ++i) {
    if (!(*lives)[i]->Alive || !(*tree)[i]->ActiveInHierarchy()) {
      continue;
    }
    const auto behaviours = BehavioursOf(*(*tree)[i]);
    for (Behaviour* b : *behaviours) {
      WakeBehaviour(*b);
    }
  }
}

ScratchStack<Behaviour*>::Lease World::BehavioursOf(const GameObject& object) {
  // Not const: the lease cannot be copied, and a const one could not be moved out to the caller.
  auto behaviours = _behaviourScratch.Take();
  object.GetComponents(*behaviours);
  return behaviours;
}

// Appends in parent-first order: A with children B and D, where B has child C, gives A, B, C, D.
// RefreshActive and RefreshDoomed rely on this order.
void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) {
    CollectTree(child->GetGameObject(), out);
  }
}

void World::RefreshActive(GameObject& object) {
  const auto tree = _objectScratch.Take();
  CollectTree(object, *tree);
  // Settle every flag first, then run the callbacks, so a callback sees the final state.
  const auto activated = _objectScratch.Take();
  const auto deactivated = _objectScratch.Take();
  for (GameObject* o : *tree) {
    Transform* parent = o->GetTransform().Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    const bool now = o->ActiveSelf() && parentActive;
    // Only real changes are listed. If A is switched off above an active child B, A settles to
    // false first, B then reads that and both are listed; a child that was already off is in
    // neither list.
    if (now != o->_activeInHierarchy) {
      o->_activeInHierarchy = now;
      (now ? *activated : *deactivated).push_back(o);
    }
  }
  // The flags are right even during a build; only the callbacks are held back, and Wake delivers
  // them afterwards.
  if (Building()) {
    return;
  }
  for (GameObject* o : *deactivated) {
    const auto life = o->Life();
    const auto behaviours = BehavioursOf(*o);
    for (Behaviour* b : *behaviours) {
      if (!life->Alive) {
        break;
      }
      DisableBehaviour(*b, true);
    }
  }
  for (GameObject* o : *activated) {
    const auto life = o->Life();
    // An earlier callback may have switched this object off again after the flags were settled.
    if (!life->Alive || !o->ActiveInHierarchy()) {
      continue;
    }
    const auto behaviours = BehavioursOf(*o);
    for (Behaviour* b : *behaviours) {
      if (!life->Alive) {
        break;
      }
      WakeBehaviour(*b);
    }
  }
}

void World::OnActiveChanged(GameObject& object) {
  ++_placementEdits;
  RefreshActive(object);
}

void World::OnParentChanged(Transform& transform) {
  ++_placementEdits;
  GameObject& object = transform.GetGameObject();
  // Done before RefreshActive, whose callbacks then see the new scene. An object detached to the
  // top level keeps the scene it had.
  if (Transform* parent = transform.Parent()) {
    SetSceneOfTree(object, parent->GetGameObject().GetScene());
  }
  const GameObject* parent = object.ParentObject();
  // The tree is walked only when the mark would change: on moving under a doomed parent, or out
  // from under one.
  if ((parent != nullptr && parent->DestroyRequested()) != object._ancestorDoomed) {
    RefreshDoomed(object);
  }
  RefreshActive(object);
}

void World::RefreshDoomed(GameObject& root) {
  const auto tree = _objectScratch.Take();
  CollectTree(root, *tree);
  // Parents come before their children, so each reads its parent's settled state.
  for (GameObject* o : *tree) {
    const GameObject* parent = o->ParentObject();
    o->_ancestorDoomed = parent != nullptr && parent->DestroyRequested();
  }
}

void World::SetSceneOfTree(GameObject& root, Scene& scene) {
  const auto tree = _objectScratch.Take();
  CollectTree(root, *tree);
  for (GameObject* o : *tree) {
    o->_scene = &scene;
  }
}

// Moves this object alone; unlike SetSceneOfTree, it leaves the children's scene untouched.
void World::MoveToScene(GameObject& object, Scene& scene) {
  object._scene = &scene;
}

void World::OnEnabledChanged(Behaviour& b) {
  // Nothing is lost by returning: Wake or RefreshActive reads the enabled flag when the build ends
  // or the object becomes active.
  if (Building() || !b.GetGameObject().ActiveInHierarchy()) {
    return;
  }
  if (b._enabled) {
    WakeBehaviour(b);
  } else {
    DisableBehaviour(b, false);
  }
}

void World::RunStarts() {
  ForEachBehaviour([this](Behaviour& b) {
    // The update phases require the started flag, so a behaviour gets no update before this phase
    // has reached it.
    if (!b._started && b._awoken && b.IsActiveAndEnabled() && !b.Object::DestroyRequested()) {
      b._started = true;
      Invoke(b, [](Behaviour& x) { x.Start(); });
    }
  });
}

void World::RunFixedUpdates() {
  ForEachBehaviour([this](Behaviour& b) {
    // Unlike RunStarts, this does not test for a requested destroy: a started behaviour keeps its
    // updates until the end of the frame.
    if (b._started && b.IsActiveAndEnabled()) {
      Invoke(b, [](Behaviour& x) { x.FixedUpdate(); });
    }
  });
}

void World::RunUpdates() {
  ForEachBehaviour([this](Behaviour& b) {
    if (b._started && b.IsActiveAndEnabled()) {
      Invoke(b, [](Behaviour& x) { x.Update(); });
    }
  });
}

void World::RunLateUpdates() {
  ForEachBehaviour([this](Behaviour& b) {
    if (b._started && b.IsActiveAndEnabled()) {
      Invoke(b, [](Behaviour& x) { x.LateUpdate(); });
    }
  });
}

void World::SendApplicationQuit() {
  ForEachBehaviour([this](Behaviour& b) {
    // Needs only Awake, not Start, so a behaviour created in the last frame is told too.
    if (b._awoken && b.IsActiveAndEnabled()) {
      Invoke(b, [](Behaviour& x) { x.OnApplicationQuit(); });
    }
  });
}

void World::SendApplicationPause(bool paused) {
  ForEachBehaviour([this, paused](Behaviour& b) {
    if (b._awoken && b.IsActiveAndEnabled()) {
      Invoke(b, [paused](Behaviour& x) { x.OnApplicationPause(paused); });
    }
  });
}

void World::SendCollisionEnter(GameObject& object, const Collision& collision) {
  const auto life = object.Life();
  const auto behaviours = BehavioursOf(object);
  for (Behaviour* b : *behaviours) {
    if (!life->Alive) {
      return;
    }
    if (b->_awoken && b->IsActiveAndEnabled()) {
      Invoke(*b, [&collision](Behaviour& x) { x.OnCollisionEnter(collision); });
    }
  }
}

void World::SendParticleSystemStopped(GameObject& object) {
  const auto life = object.Life();
  const auto behaviours = BehavioursOf(object);
  for (Behaviour* b : *behaviours) {
    if (!life->Alive) {
      return;
    }
    if (b->_awoken && b->IsActiveAndEnabled()) {
      Invoke(*b, [](Behaviour& x) { x.OnParticleSystemStopped(); });
    }
  }
}

void World::Destroy(Object& object, float delay) {
  if (delay > 0.0f) {
    // The object is not marked yet, so look-ups still find it and an immediate Destroy still
    // works. At time 10 with a delay of 2.5, the entry falls due at 12.5.
    _delayed.push_back({&object, object.Life(), _time.Time + delay});
    return;
  }
  if (object._destroyRequested) {
    return;
  }
  object._destroyRequested = true;
  // Below an already doomed ancestor the whole tree carries the mark, so no walk is needed.
  if (auto* root = dynamic_cast<GameObject*>(&object); root != nullptr && !root->_ancestorDoomed) {
    RefreshDoomed(*root);
  }
  _destroyQueue.push_back({&object, object.Life(), 0.0});
}

void World::DestroyComponentNow(Component& component) {
  ++_placementEdits;
  if (component.Is<Transform>()) {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead");
    // Takes back the mark set by Destroy, as the Transform lives on and must not be treated as
    // going.
    component._destroyRequested = false;
    return;
  }
  GameObject& owner = component.GetGameObject();
  if (auto* b = component.As<Behaviour>()) {
    const auto life = b->Life();
    if (owner.ActiveInHierarchy()) {
      DisableBehaviour(*b, true);
    } else {
      _routines.StopAll(b);
    }
    if (life->Alive && b->_awoken) {
      Invoke(*b, [](Behaviour& x) { x.OnDestroy(); });
    }
    // A callback may have freed this component itself; its slot and its place in the owner's list
    // must then not be touched.
    if (!life->Alive) {
      return;
    }
    _behaviours.RemoveAt(b->_slot);
  }
  auto& list = owner._components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    list.erase(it);
  }
}

void World::DestroyImmediate(GameObject& root) {
  DestroyTree(root);
}

void World::SendDestroyCallbacks(const std::vector<GameObject*>& objects) {
  const auto lifeLease = _lifeScratch.Take();
  std::vector<std::shared_ptr<ObjectLife>>& lives = *lifeLease;
  for (GameObject* o : objects) {
    // Marked before any callback runs, so a Destroy on one of these objects from a callback
    // returns early instead of queueing it again.
    o->_destroyRequested = true;
    lives.push_back(o->Life());
  }
  // OnDisable for all first (the whole tree still exists), then OnDestroy.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!lives[i]->Alive) {
      continue;
    }
    const auto behaviours = BehavioursOf(*objects[i]);
    for (Behaviour* b : *behaviours) {
      if (objects[i]->ActiveInHierarchy()) {
        DisableBehaviour(*b, true);
      } else {
        _routines.StopAll(b);
      }
      if (!lives[i]->Alive) {
        break;
      }
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!lives[i]->Alive) {
      continue;
    }
    const auto behaviours = BehavioursOf(*objects[i]);
    for (Behaviour* b : *behaviours) {
      // Repeated because callbacks since the first pass may have started new routines.
      _routines.StopAll(b);
      if (b->_awoken) {
        // Cleared before the call, so a nested destruction of the same object does not send
        // OnDestroy twice.
        b->_awoken = false;
        Invoke(*b, [](Behaviour& x) { x.OnDestroy(); });
      }
      if (!lives[i]->Alive) {
        break;
      }
    }
  }
}

void World::DestroyTree(GameObject& root) {
  ++_placementEdits;
  const auto rootLife = root.Life();
  // Callbacks may parent new objects into the dying tree: repeat until every member has had them.
  const auto doneLease = _objectScratch.Take();
  std::vector<GameObject*>& done = *doneLease;
  for (;;) {
    if (!rootLife->Alive) {
      return;
    }
    const auto tree = _objectScratch.Take();
    CollectTree(root, *tree);
    const auto fresh = _objectScratch.Take();
    for (GameObject* o : *tree) {
      // Example: A and B get their callbacks, and one of them parents C under B. The next round
      // finds only C fresh, and the one after finds nothing and ends the loop.
      if (std::find(done.begin(), done.end(), o) == done.end()) {
        fresh->push_back(o);
      }
    }
    if (fresh->empty()) {
      break;
    }
    SendDestroyCallbacks(*fresh);
    done.insert(done.end(), fresh->begin(), fresh->end());
  }
  // What still lives of the tree, and anything a callback moved out of it, goes now.
  const auto doomedLease = _objectScratch.Take();
  std::vector<GameObject*>& doomed = *doomedLease;
  for (GameObject* o : done) {
    if (o->Life()->Alive) {
      doomed.push_back(o);
    }
  }
  auto isDoomed = [&doomed](const GameObject* o) {
    return std::find(doomed.begin(), doomed.end(), o) != doomed.end();
  };
  for (GameObject* o : doomed) {
    Transform& t = o->GetTransform();
    // Only a surviving parent needs its child list corrected; a doomed parent goes in the same
    // erase.
    if (t._parent != nullptr && !isDoomed(&t._parent->GetGameObject())) {
      std::erase(t._parent->_children, &t);
      t._parent = nullptr;
    }
    const auto behaviours = BehavioursOf(*o);
    for (Behaviour* b : *behaviours) {
      _routines.StopAll(b);
      _behaviours.RemoveAt(b->_slot);
    }
  }
  for (GameObject* o : doomed) {
    o->GetTransform()._children.clear();
  }
  // Frees the objects and keeps the order of the rest, which DestroyAllObjects reads as creation
  // order.
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) { return isDoomed(o.get()); });
}

void World::RunEndOfFrame() {
  // Delayed destroys that are due join this frame's queue.
  for (std::size_t i = 0; i < _delayed.size();) {
    if (!_delayed[i].Life->Alive) {
      _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (_time.Time >= _delayed[i].At) {
      // Copied out first, since the erase overwrites or ends this entry. The index stays put after
      // an erase because the next entry has moved into it.
      Object* target = _delayed[i].Target;
      _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
      Destroy(*target);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more: keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    // Swapped with a kept buffer, so both keep their capacity for the frames after.
    const auto queue = _doomedScratch.Take();
    queue->swap(_destroyQueue);
    for (const Doomed& d : *queue) {
      // With a parent and its child both queued, the parent's turn frees the child, and the
      // child's own entry is skipped here.
      if (!d.Life->Alive) {
        continue;
      }
      if (auto* go = dynamic_cast<GameObject*>(d.Target)) {
        DestroyTree(*go);
      } else if (auto* c = dynamic_cast<Component*>(d.Target)) {
        DestroyComponentNow(*c);
      }
    }
  }
  _scenes->ProcessPending();
  // Compaction moves behaviours to new slots, so each must be told its own, or a later RemoveAt
  // would hit another behaviour.
  _behaviours.Compact([](Behaviour& b, std::size_t slot) { b._slot = slot; });
}

void Destroy(Object& object, float delay) {
  World::Current().Destroy(object, delay);
}

void Destroy(const Ref<GameObject>& object, float delay) {
  // A reference that yields no object is ignored, without looking up the current world.
  if (GameObject* o = object.Get()) {
    World::Current().Destroy(*o, delay);
  }
}

}  // namespace Engine
