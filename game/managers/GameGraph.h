// The scene's holder of the game's managers and save store, reached through static accessors (which do
// not check that the graph exists or was initialised).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "template/core/IDataManager.h"
#include "template/core/MonoSingleton.h"
#include "template/services/ILevel.h"

namespace Template::Game::Scripts::Managers {

class LevelManager;
class ParticleManager;
class TouchManager;
class UIManager;

class GameGraph final : public ZNV::PrototypeTemplate::MonoSingleton<GameGraph> {
 public:
  // Scene wiring.
  Engine::Ref<Managers::UIManager> _uiManager;
  Engine::Ref<Managers::LevelManager> _levelManager;
  Engine::Ref<Managers::TouchManager> _touchManager;
  Engine::Ref<Managers::ParticleManager> _particleManager;

  static Managers::UIManager& UIManager() { return *Instance()->_uiManager; }
  static Managers::LevelManager& LevelManager() { return *Instance()->_levelManager; }
  static Managers::ParticleManager& ParticlesManager() { return *Instance()->_particleManager; }
  static Managers::TouchManager& Touch() { return *Instance()->_touchManager; }
  static ZNV::PrototypeTemplate::IDataManager& Data() { return *Instance()->_data; }

  // Once per run: the save store ("Level" created with 0 and saved on a first run), then the particle
  // pools, the level manager, the UI, the template level counter and the first level object.
  static void Init();
  static bool InitDone();

 private:
  std::unique_ptr<ZNV::PrototypeTemplate::ILevel> _level;
  std::unique_ptr<ZNV::PrototypeTemplate::IDataManager> _data;
};

}  // namespace Template::Game::Scripts::Managers
