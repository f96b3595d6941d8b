/*
 * Brings the demo up in dependency order and then lets events drive it: the coordinator's Ready
 * status calls Reset, which deals a fresh row and opens the menu, and DemoGameManager's taps call
 * StartLevel, LevelWon and LevelLost. The two closed handlers change the level, save it and call
 * Reset again, so a turn ends where the next one begins.
 */
#include "samples/template_demo/DemoFlowManager.h"

#include "engine/platform/BuildSettings.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoPoolManager.h"
#include "samples/template_demo/DemoUIManager.h"
#include "template/core/EventKitConfig.h"
#include "template/core/TemplateGraph.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoFlowManager::Start() {
  Init();
}

void DemoFlowManager::Init() {
  // The template graph comes first because DemoGraph::Init takes its device manager, and the
  // demo's accessors throw until DemoGraph::Init has finished.
  TemplateGraph::Init();
  DemoGraph::Init();
  DemoGraph::DemoUIManager().Init();
  DemoGraph::DemoPoolManager().Init();
  IGameCoordinator& coordinator = TemplateGraph::GameCoordinator();
  // Subscribing before the coordinator's Init means a Ready raised during that call is not missed.
  // The pools must exist by then, since Reset picks cubes from them.
  coordinator.OnStatusChanged().Subscribe(this, &DemoFlowManager::GameCoordinatorStatusChanged);
  coordinator.Init(EventKitConfig::GetPrototypeConfig(
      this, &TemplateGraph::DeviceManager(), &TemplateGraph::MarketDistributionBehaviour(), PrototypeKey,
      Engine::BuildSettings::Get("TemplateDemoStoreId")));
}

void DemoFlowManager::GameCoordinatorStatusChanged(GameCoordinatorInitializationStatus status) {
  if (status == GameCoordinatorInitializationStatus::Ready) {
    Reset();
  }
}

void DemoFlowManager::Reset() {
  DemoGameManager& game = DemoGraph::DemoGameManager();
  game.SetGameStarted(false);
  game.SetCount(0);
  game.MakeCubes();
  DemoGraph::DemoUIManager().OpenMenu();
}

void DemoFlowManager::StartLevel() {
  TemplateGraph::GameCoordinator().StartLevel(DemoGraph::Level().Level());
  DemoGraph::DemoUIManager().GameStarted();
}

void DemoFlowManager::EndLevel(GameResultState result) {
  TemplateGraph::GameCoordinator().EndLevel(GameReport(DemoGraph::Level().Level(), 0.0f, result));
}

void DemoFlowManager::LevelWon() {
  EndLevel(GameResultState::Win);
  DemoGraph::DemoUIManager().OpenWinWindow();
}

void DemoFlowManager::LevelLost() {
  EndLevel(GameResultState::Lose);
  DemoGraph::DemoUIManager().OpenLoseWindow();
}

void DemoFlowManager::LevelWonClosed() {
  DemoGraph::Level().LevelUp();
  DemoGraph::ProtoDataManager().SaveData();
  Reset();
}

void DemoFlowManager::LevelLoseClosed() {
  DemoGraph::Level().ResetCurrentLevel();
  DemoGraph::ProtoDataManager().SaveData();
  Reset();
}

}  // namespace ZNV::PrototypeTemplate::Demo
