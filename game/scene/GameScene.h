// The game's first scene: the template graph with the store check, the event system, the four windows,
// the game graph with its managers, the pooled effects and the authored levels, and last the game flow,
// whose start brings up everything else.
#pragma once

#include <memory>
#include <vector>

#include "game/scene/GamePrefabs.h"
#include "game/scene/LevelData.h"

namespace ZNV::PrototypeTemplate {
class AmbientPreset;
}

namespace Template::Game::Scripts::Managers {
class GameFlow;
class GameGraph;
}  // namespace Template::Game::Scripts::Managers

namespace Template::Game::Scripts::Scene {

struct GameSceneOptions {
  std::vector<LevelData> Levels;
  std::vector<ParticleModelData> Particles;
  std::shared_ptr<const ZNV::PrototypeTemplate::AmbientPreset> Ambience;
  // Screen pixels of a full drag.
  float TouchRadius = 140.0f;
};

struct GameScene {
  Managers::GameGraph* Graph = nullptr;
  Managers::GameFlow* Flow = nullptr;

  static GameScene Build(const GameSceneOptions& options);
  // The authored content: assets/levels/level_00.json.. as listed in assets/levels/index.json, the
  // particle models of assets/particles/effects.json and the ambience preset assets/ambience/pitch.json.
  static GameSceneOptions ReadAssets();
};

}  // namespace Template::Game::Scripts::Scene
