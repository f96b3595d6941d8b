/*
 * Registers one component as the process-wide instance, builds its services on request and hands
 * them out through static accessors. Awake must run first, then Init, once; until both are done
 * the accessors throw std::logic_error. The registration and the init flag are static while the
 * services belong to the component, so OnDestroy clears both statics together.
 */
#include "template/core/TemplateGraph.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "kits/base_kit/devices/DeviceModule.h"
#include "template/core/GameCoordinatorImpl.h"

namespace ZNV::PrototypeTemplate {

void TemplateGraph::Awake() {
  if (_instance.Get() != nullptr) {
    Engine::Destroy(GetGameObject());
    return;
  }
  _instance = Engine::Ref<TemplateGraph>(this);
  Engine::DontDestroyOnLoad(GetGameObject());
  Engine::Time::SetTargetFrameRate(TargetFrameRate);
}

void TemplateGraph::OnDestroy() {
  // A duplicate turned away by Awake also ends here; the test keeps it from unregistering the live
  // component.
  if (_instance.Get() == this) {
    _instance.Reset();
    _initDone = false;
  }
}

TemplateGraph& TemplateGraph::Get() {
  // A graph whose destruction is only requested is still the live, registered one: it answers until the
  // destruction takes effect at the end of the frame.
  TemplateGraph* graph = _instance.Get();
  if (graph == nullptr) {
    throw std::logic_error(NotInstantiatedMessage);
  }
  if (!_initDone) {
    throw std::logic_error(NotReadyMessage);
  }
  return *graph;
}

void TemplateGraph::Init() {
  if (_initDone) {
    throw std::logic_error(AlreadyInitMessage);
  }
  TemplateGraph* graph = _instance.Get();
  if (graph == nullptr) {
    throw std::logic_error(NotInstantiatedMessage);
  }
  Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour* market =
      graph->_marketDistributionBehaviour.Get();
  if (market == nullptr) {
    throw std::logic_error("TemplateGraph has no MarketDistributionBehaviour: set it in the first scene");
  }
  graph->_deviceManager = Kit::BaseKit::Devices::DeviceModule().ProvideDeviceManager();
  market->Init(*graph->_deviceManager);
  graph->_gameCoordinator = std::make_unique<GameCoordinatorImpl>();
  // Set last, so that when a step above throws, the accessors keep refusing.
  _initDone = true;
}

Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour& TemplateGraph::MarketDistributionBehaviour() {
  TemplateGraph& graph = Get();
  Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour* market =
      graph._marketDistributionBehaviour.Get();
  if (market == nullptr) {
    throw Engine::MissingReferenceError();
  }
  return *market;
}

const Kit::BaseKit::Devices::DeviceManager& TemplateGraph::DeviceManager() {
  return *Get()._deviceManager;
}

void TemplateGraph::OnApplicationPause(bool paused) {
  // Before Init there is no coordinator to pause.
  if (_gameCoordinator == nullptr || _instance.Get() != this) {
    return;
  }
  if (paused && _gameCoordinator->GetLifeCycle() == GameCoordinatorLifeCycle::LevelStarted) {
    _gameCoordinator->PauseLevel();
    // Marks the pause as made here: a level that was already paused is not LevelStarted, leaves
    // this false and stays paused on return.
    _pausedLevel = true;
  } else if (!paused && _pausedLevel) {
    _pausedLevel = false;
    // The level may have left LevelPaused in the meantime; it is then left alone.
    if (_gameCoordinator->GetLifeCycle() == GameCoordinatorLifeCycle::LevelPaused) {
      _gameCoordinator->ResumeLevel();
    }
  }
}

IGameCoordinator& TemplateGraph::GameCoordinator() {
  return *Get()._gameCoordinator;
}

}  // namespace ZNV::PrototypeTemplate
