// Scenes: named containers of game objects, loaded from registered recipes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
  const std::string& Name() const { return _name; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  // The scene's root objects in creation order.
  std::vector<GameObject*> RootObjects() const;

 private:
  friend class SceneManager;
  friend class World;
  std::string _name;
  int _handle;
  bool _loaded = true;
  World* _world = nullptr;
};

class SceneManager {
 public:
  using Recipe = std::function<void()>;
  static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

  explicit SceneManager(World& world);

  // Makes a scene loadable by name for the rest of the run; its recipe creates the scene's objects.
  static void Register(const std::string& name, Recipe recipe);
  // Unloads every scene but the persistent one and loads `name` at the end of this frame.
  // Throws std::out_of_range for an unregistered name.
  static void LoadScene(const std::string& name);
  // Loads `name` beside the loaded scenes at the end of this frame.
  static void LoadSceneAdditive(const std::string& name);
  static void UnloadScene(const std::string& name);
  static Scene& ActiveScene();
  static void SetActiveScene(Scene& scene);
  static Scene* GetSceneByName(const std::string& name);
  // Creates an empty loaded scene now (used by tests and tools).
  static Scene& CreateScene(const std::string& name);

  Scene& Active() { return *_active; }
  Scene& Persistent();
  std::vector<Scene*> LoadedScenes() const;
  // Runs the loads and unloads asked for during the frame.
  void ProcessPending();

 private:
  struct Pending {
    std::string Name;
    bool Additive;
    bool Unload;
  };
  static std::map<std::string, Recipe>& Recipes();
  static SceneManager& Current();
  Scene& NewScene(const std::string& name);
  void Unload(Scene& scene);
  void LoadNow(const std::string& name, bool additive);

  World& _world;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _active = nullptr;
  Scene* _persistent = nullptr;
  std::vector<Pending> _pending;
  int _nextHandle = 1;
};

// Moves a root object (with its children) to the persistent scene so scene loads keep it.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Engine
