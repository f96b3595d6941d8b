// Decides which level is played and keeps the real progress. The real index counts every level won and
// is what is saved ("Level") and shown ("Level {real + 1}"); the played index picks an authored level: the
// real index while authored levels remain, then a random one. After a win the next level follows (saved
// before it exists); after a loss the same template is played again and nothing is saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/essentials/GameEvents.h"
#include "template/core/GameCoordinatorTypes.h"
#include "template/core/IDataManager.h"
#include "template/services/ILevel.h"

namespace ZNV::PrototypeTemplate {
class AmbientPreset;
}

namespace Template::Game::Scripts::Gameplay {
class Level;
}

namespace Template::Game::Scripts::Managers {

class LevelManager final : public Engine::Behaviour, public ZNV::PrototypeTemplate::ILevel {
 public:
  static constexpr const char* LevelNameFormat = "Level {0}";

  LevelManager();

  // The result of the last finished level; level 0, score 0 and Undefined before the first.
  std::shared_ptr<const ZNV::PrototypeTemplate::GameReport> LevelReport;
  std::shared_ptr<const ZNV::PrototypeTemplate::AmbientPreset> AmbientPresets;
  Engine::Ref<Gameplay::Level> LevelObject;
  // The authored levels in play order; each root carries a Level.
  std::vector<Engine::Prefab> Levels;

  // ILevel.
  ZNV::PrototypeTemplate::LevelEvent& OnLevelChanged() override { return _onLevelChanged; }
  ZNV::PrototypeTemplate::ProgressionEvent& OnProgressionChanged() override { return _onProgressionChanged; }
  const std::string& LevelName() const override { return _levelName; }
  std::int32_t Level() const override { return _level; }
  float Progression() const override { return _progression; }
  // Reads the real index from the store and listens to level loads and ends.
  void Init(ZNV::PrototypeTemplate::IDataManager* dataManager) override;
  void SetLevel(std::int32_t level) override { (void)level; }
  // Saves real + 1 at once and chooses the next played index.
  void LevelUp() override;
  void SetProgression(float progression) override { _progression = progression; }
  void ResetCurrentLevel() override {}
  void Reset() override {}

  std::int32_t RealLevel() const { return _realLevel; }
  // Replaces the current level object with the next one (or, after a loss, the same one again).
  void InstantiateNextLevel();
  // The count-down ended: the coordinator starts the level (its time and "start_level"), then the first
  // step starts.
  void LaunchLevel();

  void OnLevelLoad(const Essentials::OnLoad<Gameplay::Level>& e);
  void OnLevelEnd(const Essentials::OnEndLevel& e);

 private:
  std::int32_t ChoosePlayed() const;
  std::string FormatName() const;

  ZNV::PrototypeTemplate::LevelEvent _onLevelChanged;
  ZNV::PrototypeTemplate::ProgressionEvent _onProgressionChanged;
  std::int32_t _level = 0;
  std::string _levelName;
  float _progression = 0.0f;
  std::int32_t _realLevel = 0;
};

}  // namespace Template::Game::Scripts::Managers
