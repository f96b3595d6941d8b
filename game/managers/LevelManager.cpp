/*
 * Carries the run from one level object to the next, with the last level's report deciding the
 * way. Init reads the saved index and subscribes to level loads and ends, so it has to run before
 * a level is created. An end event replaces LevelReport, and InstantiateNextLevel reads it to
 * choose between a replay and an advance. The load event then wires the new object to the player
 * and windows, and LaunchLevel sets it going.
 */
#include "game/managers/LevelManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/managers/GameConstants.h"
#include "game/managers/GameGraph.h"
#include "game/managers/UIManager.h"
#include "game/ui/BallProgressBar.h"
#include "template/ambience/AmbientPreset.h"
#include "template/core/TemplateGraph.h"
#include "template/services/SavedLevel.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/TutoWindow.h"

namespace Template::Game::Scripts::Managers {

using Essentials::GameEvent;
using ZNV::PrototypeTemplate::GameReport;
using ZNV::PrototypeTemplate::GameResultState;

// Starts with a report rather than null because InstantiateNextLevel reads Result unchecked;
// Undefined takes the same branch there as a win.
LevelManager::LevelManager()
    : LevelReport(std::make_shared<const GameReport>(0, 0.0f, GameResultState::Undefined)) {}

// With three authored levels, real index 2 plays level 2, while real index 3 gets a random draw,
// which may repeat the level just played.
std::int32_t LevelManager::ChoosePlayed() const {
  const int count = static_cast<int>(Levels.size());
  if (_realLevel <= count - 1) {
    return _realLevel;
  }
  return Engine::GlobalRandom().Range(0, count);
}

std::string LevelManager::FormatName() const {
  return fmt::format(fmt::runtime(LevelNameFormat), _realLevel + 1);
}

void LevelManager::Init(ZNV::PrototypeTemplate::IDataManager* dataManager) {
  ZNV::PrototypeTemplate::IDataManager& data = dataManager != nullptr ? *dataManager : GameGraph::Data();
  _realLevel = ZNV::PrototypeTemplate::SavedLevel::Read(data, GameConstants::LevelKey);
  _level = ChoosePlayed();
  GameEvent<Essentials::OnLoad<Gameplay::Level>>::AddListener(this, &LevelManager::OnLevelLoad);
  GameEvent<Essentials::OnEndLevel>::AddListener(this, &LevelManager::OnLevelEnd);
}

void LevelManager::InstantiateNextLevel() {
  const int count = static_cast<int>(Levels.size());
  // Tells whether there was a level to remove, which separates an advance from the first call of a
  // run, where nothing may be saved.
  const auto destroyCurrent = [this] {
    if (Gameplay::Level* current = LevelObject.Get()) {
      Engine::Destroy(current->GetGameObject());
      LevelObject.Reset();
      return true;
    }
    return false;
  };
  // A loss leaves _level alone: past the authored levels, a new draw could swap the lost level for
  // another.
  if (LevelReport->Result == GameResultState::Lose) {
    destroyCurrent();
    LevelObject = Engine::Ref<Gameplay::Level>(
        Engine::Instantiate(Levels.at(static_cast<std::size_t>(_level))).GetComponent<Gameplay::Level>());
  } else {
    if (destroyCurrent()) {
      LevelUp();
    } else {
      _level = ChoosePlayed();
    }
    LevelObject = Engine::Ref<Gameplay::Level>(
        Engine::Instantiate(Levels.at(static_cast<std::size_t>(_level))).GetComponent<Gameplay::Level>());
    // A replay skips this and keeps the current ambience. Past the authored levels the ambience is
    // random instead of the level's own tag.
    if (const auto* presets = AmbientPresets.get()) {
      if (_realLevel > count - 1) {
        const int ambiences = presets->AmbientCount();
        presets->Active(ambiences > 0 ? Engine::GlobalRandom().Range(0, ambiences) : 0, true);
      } else if (LevelObject) {
        presets->Active(LevelObject->AmbianceTag, true);
      }
    }
  }
  _levelName = FormatName();
}

void LevelManager::LaunchLevel() {
  Gameplay::Level* level = LevelObject.Get();
  if (level == nullptr) {
    return;
  }
  ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator().StartLevel(_realLevel);
  level->Launch();
}

void LevelManager::LevelUp() {
  ZNV::PrototypeTemplate::IDataManager& data = GameGraph::Data();
  data.SetData(GameConstants::LevelKey, Engine::Value(static_cast<std::int32_t>(_realLevel + 1)));
  data.SaveData();
  // Read back from the store, so the running index is the one a later start will load.
  _realLevel = ZNV::PrototypeTemplate::SavedLevel::Read(data, GameConstants::LevelKey);
  _level = ChoosePlayed();
}

void LevelManager::OnLevelLoad(const Essentials::OnLoad<Gameplay::Level>& e) {
  LevelObject = Engine::Ref<Gameplay::Level>(e.Obj);
  // The event must carry a level, as it is dereferenced at once.
  Gameplay::Level& level = *LevelObject;
  level.Setup();
  if (Gameplay::Player* player = level.Player.Get()) {
    player->Init();
  }
  UIManager& ui = GameGraph::UIManager();
  if (auto* tuto = ui.Tuto.Get()) {
    tuto->Open();
  }
  if (auto* window = ui.levelWindow.Get()) {
    window->ChangeLevel(_levelName);
    if (auto* bar = window->ProgressBar()) {
      bar->Init(level);
    }
  }
}

void LevelManager::OnLevelEnd(const Essentials::OnEndLevel& e) {
  LevelReport = std::make_shared<const GameReport>(_realLevel, 0.0f,
                                                   e.Win ? GameResultState::Win : GameResultState::Lose);
  GameGraph::UIManager().OpenEndWindow(*LevelReport);
  ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator().EndLevel(*LevelReport);
}

}  // namespace Template::Game::Scripts::Managers
