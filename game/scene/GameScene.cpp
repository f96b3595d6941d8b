/*
 * Puts the first scene together from a GameSceneOptions: ReadAssets fills one from the data files
 * and Build turns it into live objects. Build works from the parts others refer to towards the
 * parts that refer to them, so windows exist before the UI manager and managers before the graph
 * is wired. The sky, fog and stadium follow, and the game flow comes last. Levels and effects stay
 * prefabs here, handed to their managers.
 */
#include "game/scene/GameScene.h"

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataObject.h"
#include "engine/ui/EventSystem.h"
#include "game/managers/GameFlow.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/ParticleManager.h"
#include "game/managers/TouchManager.h"
#include "game/managers/UIManager.h"
#include "game/ui/DragHint.h"
#include "game/scene/Stadium.h"
#include "game/ui/NextLevelButton.h"
#include "game/ui/WinStars.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "template/ambience/AmbientPresetFile.h"
#include "template/core/DataAssets.h"
#include "template/core/TemplateGraph.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/WinWindow.h"
#include "template/ui/WindowPrefabs.h"

namespace Template::Game::Scripts::Scene {

using Engine::GameObject;

GameScene GameScene::Build(const GameSceneOptions& options) {
  GameObject& application = GameObject::Create("Application");
  auto& market =
      application.AddComponent<ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour>();
  application.AddComponent<ZNV::PrototypeTemplate::TemplateGraph>().SetMarketDistributionBehaviour(&market);
  GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();

  // The windows come first because the UI manager below takes references to them. WinStars and
  // DragHint attach to windows that already exist.
  auto& levelWindow = ZNV::PrototypeTemplate::WindowPrefabs::MakeLevelWindow();
  auto& winWindow = ZNV::PrototypeTemplate::WindowPrefabs::MakeWinWindow();
  UI::WinStars::AddTo(winWindow);
  auto& loseWindow = ZNV::PrototypeTemplate::WindowPrefabs::MakeLoseWindow();
  auto& tutoWindow = ZNV::PrototypeTemplate::WindowPrefabs::MakeTutoWindow();
  UI::DragHint::AddTo(tutoWindow);

  GameObject& game = GameObject::Create("Game");
  // The graph is added ahead of its managers, so its four references are not set until the end of
  // this block. Code that reads them has to run after that.
  auto& graph = game.AddComponent<Managers::GameGraph>();
  auto& ui = game.AddComponent<Managers::UIManager>();
  ui.Tuto = Engine::Ref<ZNV::PrototypeTemplate::TutoWindow>(tutoWindow);
  ui.levelWindow = Engine::Ref<ZNV::PrototypeTemplate::LevelWindow>(levelWindow);
  ui.WinWindow = Engine::Ref<ZNV::PrototypeTemplate::WinWindow>(winWindow);
  ui.LoseWindow = Engine::Ref<ZNV::PrototypeTemplate::LoseWindow>(loseWindow);
  // The two windows have different types, so the list names their common base; each gets its own
  // button component watching it.
  for (ZNV::PrototypeTemplate::EndLevelWindow* window :
       std::initializer_list<ZNV::PrototypeTemplate::EndLevelWindow*>{&winWindow, &loseWindow}) {
    window->GetGameObject().AddComponent<UI::NextLevelButton>().Watch(*window);
  }

  // One prefab per authored level, kept in the order of options.Levels, which for ReadAssets is
  // the order of the index file.
  auto& levels = game.AddComponent<Managers::LevelManager>();
  for (const LevelData& level : options.Levels) {
    levels.Levels.push_back(GamePrefabs::Level(level));
  }
  levels.AmbientPresets = options.Ambience;
  auto& touch = game.AddComponent<Managers::TouchManager>();
  touch.TouchRadius = options.TouchRadius;
  auto& particles = game.AddComponent<Managers::ParticleManager>();
  // The effects' container hangs under Game, and passing false keeps its local transform rather
  // than its world one.
  GameObject& pool = GameObject::Create("Effects");
  pool.GetTransform().SetParent(&game.GetTransform(), false);
  particles.Container = Engine::Ref<Engine::Transform>(pool.GetTransform());
  for (const ParticleModelData& model : options.Particles) {
    particles.ParticleModels.push_back({model.Name, model.Count, GamePrefabs::Effect(model)});
  }
  graph._uiManager = Engine::Ref<Managers::UIManager>(ui);
  graph._levelManager = Engine::Ref<Managers::LevelManager>(levels);
  graph._touchManager = Engine::Ref<Managers::TouchManager>(touch);
  graph._particleManager = Engine::Ref<Managers::ParticleManager>(particles);

  // The world around the levels: the sky and haze the ambience recolours, a softer light on the faces
  // that turn from the sun, and the stadium when a window shows it.
  GamePrefabs::CreateSharedMaterials();
  // The sky is looked up by name, so the shared materials must be made first. Build does this
  // itself, as the options need not come from ReadAssets.
  Engine::RenderSettings::SetSkybox(
      Engine::Runtime::Current().Module<Engine::RenderModule>().FindMaterial("Sky"));
  Engine::RenderSettings::SetFog(true);
  Engine::RenderSettings::SetFogMode(Engine::FogMode::Linear);
  // Linear fog starts at 40 units and is complete at 160, so something 100 units away is half
  // hazed.
  Engine::RenderSettings::SetFogStartDistance(40.0f);
  Engine::RenderSettings::SetFogEndDistance(160.0f);
  Engine::RenderSettings::SetAmbientLight(Engine::Color(0.3f, 0.31f, 0.34f, 1.0f));
  Stadium::Build(GameObject::Create("Scenery"));

  GameScene scene;
  scene.Graph = &graph;
  // Flow is created once everything it can reach is in place. Both returned pointers only borrow
  // components that belong to their objects.
  scene.Flow = &GameObject::Create("GameFlow").AddComponent<Managers::GameFlow>();
  return scene;
}

GameSceneOptions GameScene::ReadAssets() {
  GameSceneOptions options;
  // The names are copied into strings, so the list does not depend on the parsed document after
  // the callback returns.
  const std::vector<std::string> names =
      ZNV::PrototypeTemplate::DataAssets::Read("levels", "index").Read([](const Engine::DataObject& root) {
        std::vector<std::string> list;
        for (const Engine::DataValue& name : root.Array("levels", {1, 200})) {
          list.push_back(name.String());
        }
        return list;
      });
  // A level that fails to read throws Engine::DataError, which is not caught here, so no partly
  // filled options are returned.
  for (const std::string& name : names) {
    options.Levels.push_back(LevelData::Read(name));
  }
  options.Particles = ReadParticleModels("effects");
  // The preset refers to materials by name, so they have to exist before it is read.
  GamePrefabs::CreateSharedMaterials();
  options.Ambience = std::make_shared<const ZNV::PrototypeTemplate::AmbientPreset>(
      ZNV::PrototypeTemplate::AmbientPresetFile::Read("pitch"));
  return options;
}

}  // namespace Template::Game::Scripts::Scene
