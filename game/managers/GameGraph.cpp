/*
 * Builds the save store and brings up the managers around it, once per run. The graph owns the
 * store and lends raw pointers to it, so it has to outlive their use.
 */
#include "game/managers/GameGraph.h"

#include "game/managers/GameConstants.h"
#include "game/managers/GameRunState.h"
#include "game/managers/LevelManager.h"
#include "game/managers/ParticleManager.h"
#include "game/managers/UIManager.h"
#include "template/core/DataManagerImpl.h"
#include "template/services/LevelImpl.h"

namespace Template::Game::Scripts::Managers {

bool GameGraph::InitDone() {
  return GameRunState::Current().InitDone;
}

void GameGraph::Init() {
  GameGraph* graph = Instance();
  if (InitDone() || graph == nullptr) {
    return;
  }
  graph->_data = std::make_unique<ZNV::PrototypeTemplate::DataManagerImpl>(GameConstants::SaveKey);
  // Only a missing key is written, so saved progress survives later runs.
  if (!graph->_data->HasData(GameConstants::LevelKey)) {
    graph->_data->SetData(GameConstants::LevelKey, Engine::Value(std::int32_t{0}));
    graph->_data->SaveData();
  }
  graph->_particleManager->Init();
  graph->_levelManager->Init(graph->_data.get());
  graph->_uiManager->Init();
  graph->_level = std::make_unique<ZNV::PrototypeTemplate::LevelImpl>(GameConstants::LevelKey);
  graph->_level->Init(graph->_data.get());
  // The level object is created last, once the managers it can reach through the static accessors
  // are initialised.
  graph->_levelManager->InstantiateNextLevel();
  // Set only at the end, so InitDone stays false while the steps above run.
  GameRunState::Current().InitDone = true;
}

}  // namespace Template::Game::Scripts::Managers
