// The demo's service holder: the scene's managers, and the haptics manager, the store "proto_demo_data",
// the level counter and the currency that Init makes. One per process, like the template graph: the first
// component to wake registers itself and survives scene loads; any later one destroys its own object.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "template/core/IDataManager.h"
#include "template/services/ICurrency.h"
#include "template/services/IHapticManager.h"
#include "template/services/ILevel.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoFlowManager;
class DemoGameManager;
class DemoUIManager;
class DemoCameraManager;
class DemoPoolManager;

class DemoGraph final : public Engine::Behaviour {
 public:
  static constexpr const char* AlreadyInitMessage = "DemoGraph already Init";
  static constexpr const char* NotInstantiatedMessage =
      "DemoGraph not instanciated. The DemoGraph must be attached to a game object of the very first scene "
      "of the app.";
  static constexpr const char* NotReadyMessage = "DemoGraph not ready. You should init the DemoGraph first.";
  static constexpr const char* DataFileName = "proto_demo_data";
  static constexpr const char* LevelName = "demo_level";
  static constexpr const char* CurrencyName = "demo_currency";

  // The registered, initialised graph; std::logic_error with the messages above otherwise.
  static DemoGraph& Get();
  // Makes the haptics manager (on the template's device manager, both platforms on, no delay), the store,
  // and the level counter and currency on that store. Once only; needs the template graph initialised.
  static void Init();

  static Demo::DemoFlowManager& DemoFlowManager();
  static Demo::DemoGameManager& DemoGameManager();
  static Demo::DemoUIManager& DemoUIManager();
  static Demo::DemoCameraManager& DemoCameraManager();
  static Demo::DemoPoolManager& DemoPoolManager();
  static IHapticManager& HapticManager();
  static IDataManager& ProtoDataManager();
  static ILevel& Level();
  static ICurrency& Currency();

  // Scene wiring: the managers the accessors return; every one must be set before Init.
  void Wire(Demo::DemoFlowManager& flow, Demo::DemoGameManager& game, Demo::DemoUIManager& ui,
            Demo::DemoCameraManager& camera, Demo::DemoPoolManager& pool);

 protected:
  void Awake() override;
  // The registered graph goes only with the run; a new run starts unregistered and uninitialised.
  void OnDestroy() override;

 private:
  template <typename T>
  static T& Checked(const Engine::Ref<T>& reference);

  static inline Engine::Ref<DemoGraph> _instance;
  static inline bool _initDone = false;

  Engine::Ref<Demo::DemoFlowManager> _demoFlowManager;
  Engine::Ref<Demo::DemoGameManager> _demoGameManager;
  Engine::Ref<Demo::DemoUIManager> _demoUIManager;
  Engine::Ref<Demo::DemoCameraManager> _demoCameraManager;
  Engine::Ref<Demo::DemoPoolManager> _demoPoolManager;
  std::unique_ptr<IHapticManager> _hapticManager;
  std::unique_ptr<IDataManager> _protoDataManager;
  std::unique_ptr<ILevel> _level;
  std::unique_ptr<ICurrency> _currency;
};

}  // namespace ZNV::PrototypeTemplate::Demo
