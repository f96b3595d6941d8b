/*
 * Guards a single registered graph behind static accessors. Awake registers the component, Wire
 * stores the scene's managers, and Init builds the services; an accessor goes through Get, which
 * throws until both Awake and Init have run. Manager accessors also pass through Checked, while
 * the service accessors dereference pointers that Init has filled.
 */
#include "samples/template_demo/DemoGraph.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "samples/template_demo/DemoCameraManager.h"
#include "samples/template_demo/DemoFlowManager.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoPoolManager.h"
#include "samples/template_demo/DemoUIManager.h"
#include "template/core/DataManagerImpl.h"
#include "template/core/TemplateGraph.h"
#include "template/services/CurrencyImpl.h"
#include "template/services/HapticManagerImpl.h"
#include "template/services/LevelImpl.h"

namespace ZNV::PrototypeTemplate::Demo {

DemoGraph& DemoGraph::Get() {
  DemoGraph* graph = _instance.Get();
  if (graph == nullptr) {
    throw std::logic_error(NotInstantiatedMessage);
  }
  if (!_initDone) {
    throw std::logic_error(NotReadyMessage);
  }
  return *graph;
}

void DemoGraph::Init() {
  if (_initDone) {
    throw std::logic_error(AlreadyInitMessage);
  }
  // Reads _instance directly because Get would throw here, _initDone still being false.
  DemoGraph* graph = _instance.Get();
  if (graph == nullptr) {
    throw std::logic_error(NotInstantiatedMessage);
  }
  graph->_hapticManager =
      std::make_unique<HapticManagerImpl>(&TemplateGraph::DeviceManager(), true, true, 0.0f);
  graph->_protoDataManager = std::make_unique<DataManagerImpl>(DataFileName);
  graph->_level = std::make_unique<LevelImpl>(LevelName);
  // The level and the currency get a plain pointer to the store, so the store is made first. It is
  // declared before them in the class and is therefore destroyed after them.
  graph->_level->Init(graph->_protoDataManager.get());
  graph->_currency = std::make_unique<CurrencyImpl>(CurrencyName);
  graph->_currency->Init(graph->_protoDataManager.get());
  // Set last, so a throw from a step above leaves the graph reported as not ready.
  _initDone = true;
}

template <typename T>
T& DemoGraph::Checked(const Engine::Ref<T>& reference) {
  // A manager missing from the scene is a wiring fault of the scene.
  if (T* manager = reference.Get()) {
    return *manager;
  }
  throw std::logic_error("DemoGraph: a manager of the scene is missing");
}

Demo::DemoFlowManager& DemoGraph::DemoFlowManager() {
  return Checked(Get()._demoFlowManager);
}
Demo::DemoGameManager& DemoGraph::DemoGameManager() {
  return Checked(Get()._demoGameManager);
}
Demo::DemoUIManager& DemoGraph::DemoUIManager() {
  return Checked(Get()._demoUIManager);
}
Demo::DemoCameraManager& DemoGraph::DemoCameraManager() {
  return Checked(Get()._demoCameraManager);
}
Demo::DemoPoolManager& DemoGraph::DemoPoolManager() {
  return Checked(Get()._demoPoolManager);
}
IHapticManager& DemoGraph::HapticManager() {
  return *Get()._hapticManager;
}
IDataManager& DemoGraph::ProtoDataManager() {
  return *Get()._protoDataManager;
}
ILevel& DemoGraph::Level() {
  return *Get()._level;
}
ICurrency& DemoGraph::Currency() {
  return *Get()._currency;
}

// Inside the class each accessor hides the manager type of the same name, which is why the types
// are written with Demo:: here.
void DemoGraph::Wire(Demo::DemoFlowManager& flow, Demo::DemoGameManager& game, Demo::DemoUIManager& ui,
                     Demo::DemoCameraManager& camera, Demo::DemoPoolManager& pool) {
  _demoFlowManager = Engine::Ref<Demo::DemoFlowManager>(flow);
  _demoGameManager = Engine::Ref<Demo::DemoGameManager>(game);
  _demoUIManager = Engine::Ref<Demo::DemoUIManager>(ui);
  _demoCameraManager = Engine::Ref<Demo::DemoCameraManager>(camera);
  _demoPoolManager = Engine::Ref<Demo::DemoPoolManager>(pool);
}

void DemoGraph::Awake() {
  if (_instance) {
    Engine::Destroy(GetGameObject());
    return;
  }
  _instance = Engine::Ref<DemoGraph>(this);
  Engine::DontDestroyOnLoad(GetGameObject());
}

void DemoGraph::OnDestroy() {
  // A duplicate that Awake turned away must not unregister the graph in use, so only the
  // registered one clears the shared state.
  if (_instance.Get() == this) {
    _instance.Reset();
    _initDone = false;
  }
}

}  // namespace ZNV::PrototypeTemplate::Demo
