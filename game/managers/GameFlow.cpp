/*
 * Starts the services in dependency order: the template graph comes first because the later steps
 * use its coordinator and managers.
 */
#include "game/managers/GameFlow.h"

#include "game/managers/GameConstants.h"
#include "game/managers/GameGraph.h"
#include "template/core/EventKitConfig.h"
#include "template/core/TemplateGraph.h"

namespace Template::Game::Scripts::Managers {

void GameFlow::Init() {
  using ZNV::PrototypeTemplate::TemplateGraph;
  TemplateGraph::Init();
  GameGraph::Init();
  // Subscribing before the coordinator's Init lets the handler receive status changes raised
  // during that call.
  TemplateGraph::GameCoordinator().OnStatusChanged().Subscribe(this, &GameFlow::GameCoordinatorStatusChanged);
  TemplateGraph::GameCoordinator().Init(ZNV::PrototypeTemplate::EventKitConfig::GetPrototypeConfig(
      this, &TemplateGraph::DeviceManager(), &TemplateGraph::MarketDistributionBehaviour(),
      GameConstants::PrototypeKey, GameConstants::IosStoreId));
}

}  // namespace Template::Game::Scripts::Managers
