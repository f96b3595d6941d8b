#include "samples/template_demo/DemoUIManager.h"

#include "engine/platform/Log.h"
#include "samples/template_demo/DemoFlowManager.h"
#include "samples/template_demo/DemoGraph.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoUIManager::Init() {}

void DemoUIManager::OpenMenu() {
  Engine::Log::Info("[Demo] window opened: currency, tutorial, level");
}

void DemoUIManager::GameStarted() {
  Engine::Log::Info("[Demo] window closed: tutorial");
}

void DemoUIManager::OpenWinWindow() {
  _winShown = true;
  Engine::Log::Info("[Demo] window opened: win");
}

void DemoUIManager::OpenLoseWindow() {
  _loseShown = true;
  Engine::Log::Info("[Demo] window opened: lose");
}

bool DemoUIManager::PressEndWindowButton() {
  DemoFlowManager& flow = DemoGraph::DemoFlowManager();
  if (_winShown) {
    _winShown = false;
    flow.EndWindowStartClose();
    flow.LevelWonClosed();
    return true;
  }
  if (_loseShown) {
    _loseShown = false;
    flow.EndWindowStartClose();
    flow.LevelLoseClosed();
    return true;
  }
  return false;
}

}  // namespace ZNV::PrototypeTemplate::Demo
