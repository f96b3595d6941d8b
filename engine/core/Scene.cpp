/*
 * Builds scenes from recipes registered by name and takes them down again. Load and unload
 * requests only join a queue, which ProcessPending works off when World::RunEndOfFrame calls it. A
 * scene keeps no object list: each game object points at its scene, and RootObjects filters the
 * world's objects by that pointer. New objects go to the active scene.
 */
#include "engine/core/Scene.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : _world->Objects()) {
    if (&o->GetScene() == this && o->GetTransform().Parent() == nullptr && !o->DestroyRequested()) {
      roots.push_back(o.get());
    }
  }
  return roots;
}

SceneManager::SceneManager(World& world) : _world(world) {
  // World::CreateGameObject dereferences the active scene, so one has to exist before the first
  // object is made.
  _active = &NewScene("Main");
}

namespace {
struct SceneRecipes {
  std::map<std::string, SceneManager::Recipe> Recipes;
};
}  // namespace

std::map<std::string, SceneManager::Recipe>& SceneManager::Recipes() {
  return RunModules::Current().Get<SceneRecipes>().Recipes;
}

SceneManager& SceneManager::Current() {
  return World::Current().Scenes();
}

Scene& SceneManager::NewScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name, _nextHandle++));
  _scenes.back()->_world = &_world;
  return *_scenes.back();
}

Scene& SceneManager::Persistent() {
  if (_persistent == nullptr) {
    _persistent = &NewScene(PersistentSceneName);
  }
  return *_persistent;
}

void SceneManager::Register(const std::string& name, Recipe recipe) {
  Recipes()[name] = std::move(recipe);
}

void SceneManager::LoadScene(const std::string& name) {
  // Checked at the call, so the caller gets the exception; by the time LoadNow looks the recipe
  // up, the frame's code has finished.
  if (!Recipes().contains(name)) {
    throw std::out_of_range("Scene '" + name + "' is not registered");
  }
  Current()._pending.push_back({name, false, false});
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
  if (!Recipes().contains(name)) {
    throw std::out_of_range("Scene '" + name + "' is not registered");
  }
  Current()._pending.push_back({name, true, false});
}

void SceneManager::UnloadScene(const std::string& name) {
  // The name is not checked here; one that matches no loaded scene makes ProcessPending do
  // nothing.
  Current()._pending.push_back({name, false, true});
}

Scene& SceneManager::ActiveScene() {
  return Current().Active();
}

void SceneManager::SetActiveScene(Scene& scene) {
  Current()._active = &scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (const auto& s : Current()._scenes) {
    // Names need not be unique. The scenes are in creation order, so the oldest loaded match wins.
    if (s->Name() == name && s->IsLoaded()) {
      return s.get();
    }
  }
  return nullptr;
}

Scene& SceneManager::CreateScene(const std::string& name) {
  return Current().NewScene(name);
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& s : _scenes) {
    if (s->IsLoaded()) {
      scenes.push_back(s.get());
    }
  }
  return scenes;
}

void SceneManager::Unload(Scene& scene) {
  // RootObjects returns a fresh vector, so destroying objects does not disturb this loop; children
  // go with their roots.
  for (GameObject* root : scene.RootObjects()) {
    _world.DestroyImmediate(*root);
  }
  // The Scene object itself stays in _scenes, marked as unloaded, until the next non-additive load
  // erases it.
  scene._loaded = false;
}

void SceneManager::LoadNow(const std::string& name, bool additive) {
  // The new scene is active before the old ones go, so objects made during their unload land in it.
  Scene& scene = NewScene(name);
  _active = &scene;
  if (!additive) {
    // Indexed, with the size read each time, because destroy callbacks may create scenes and grow
    // _scenes. A scene added that way is reached and unloaded too.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
      Scene* s = _scenes[i].get();
      if (s != _persistent && s != &scene && s->IsLoaded()) {
        Unload(*s);
      }
    }
    std::erase_if(_scenes, [this](const std::unique_ptr<Scene>& s) {
      return !s->IsLoaded() && s.get() != _persistent;
    });
  }
  // Inside the build nothing wakes, so Awake runs only after the recipe has finished. If the
  // recipe fails with a standard exception, the objects it had already made stay and are woken
  // below.
  _world.BeginBuild();
  try {
    Recipes().at(name)();
  } catch (const std::exception& e) {
    Log::Error("Scene '" + name + "' failed to load: " + e.what());
  }
  _world.EndBuild();
  for (GameObject* root : scene.RootObjects()) {
    _world.Wake(*root);
  }
}

void SceneManager::ProcessPending() {
  while (!_pending.empty()) {
    std::vector<Pending> pending;
    // Callbacks may queue further requests while these run; they land in the emptied _pending and
    // are handled by the next round of the outer loop, still within this call.
    pending.swap(_pending);
    for (const Pending& p : pending) {
      if (p.Unload) {
        for (const auto& s : _scenes) {
          if (s->Name() == p.Name && s->IsLoaded() && s.get() != _persistent) {
            Unload(*s);
            if (_active == s.get()) {
              _active = nullptr;
            }
          }
        }
        // With the active scene gone, the oldest remaining loaded scene takes over, leaving out
        // the persistent one; if there is none, an empty "Main" is created.
        if (_active == nullptr) {
          for (const auto& s : _scenes) {
            if (s->IsLoaded() && s.get() != _persistent) {
              _active = s.get();
              break;
            }
          }
          if (_active == nullptr) {
            _active = &NewScene("Main");
          }
        }
      } else {
        LoadNow(p.Name, p.Additive);
      }
    }
  }
}

void DontDestroyOnLoad(GameObject& object) {
  if (object.GetTransform().Parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects");
    return;
  }
  World& world = World::Current();
  Scene& persistent = world.Scenes().Persistent();
  // MoveToScene changes a single object, so the whole tree is walked, with an explicit stack
  // instead of recursion.
  std::vector<Transform*> stack{&object.GetTransform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    world.MoveToScene(t->GetGameObject(), persistent);
    for (Transform* c : t->Children()) {
      stack.push_back(c);
    }
  }
}

}  // namespace Engine
