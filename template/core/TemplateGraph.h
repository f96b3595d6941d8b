// The scene component that owns the template's process-wide services: the device manager, the store
// check and the game coordinator. It sits on an object of the very first scene and survives every scene
// load; the rest of the system reaches the services through its static accessors.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "template/core/IGameCoordinator.h"

namespace ZNV::PrototypeTemplate {

class TemplateGraph final : public Engine::Behaviour {
 public:
  static constexpr const char* AlreadyInitMessage = "TemplateGraph already Init";
  static constexpr const char* NotInstantiatedMessage =
      "TemplateGraph not instanciated. The TemplateGraph must be attached to a game object of the very first "
      "scene of the app.";
  static constexpr const char* NotReadyMessage =
      "TemplateGraph not ready. You should init the TemplateGraph first.";
  static constexpr int TargetFrameRate = 60;

  // The registered, initialised component, up to the end of the frame in which its destruction is
  // requested; std::logic_error with the messages above otherwise.
  static TemplateGraph& Get();
  // Makes the device manager, checks the store distribution and makes a new (not yet initialised) game
  // coordinator. Once only; fails without a registered component.
  static void Init();

  static Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour& MarketDistributionBehaviour();
  static const Kit::BaseKit::Devices::DeviceManager& DeviceManager();
  static IGameCoordinator& GameCoordinator();

  // Scene wiring: the store-distribution component to check at Init.
  void SetMarketDistributionBehaviour(
      Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour* behaviour) {
    _marketDistributionBehaviour = Engine::Ref(behaviour);
  }

 protected:
  // The first component to wake registers itself; any later one destroys its own object.
  void Awake() override;
  // The registered component goes only with the run; a new run starts unregistered and uninitialised.
  void OnDestroy() override;
  // A level that is being played when the application goes to the background is paused with the
  // coordinator, so its level time stops, and resumed when the application comes back.
  void OnApplicationPause(bool paused) override;

 private:
  static inline Engine::Ref<TemplateGraph> _instance;
  static inline bool _initDone = false;

  Engine::Ref<Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour> _marketDistributionBehaviour;
  std::unique_ptr<Kit::BaseKit::Devices::DeviceManager> _deviceManager;
  std::unique_ptr<IGameCoordinator> _gameCoordinator;
  // This component paused the coordinator's level, and resumes it when the application comes back.
  bool _pausedLevel = false;
};

}  // namespace ZNV::PrototypeTemplate
