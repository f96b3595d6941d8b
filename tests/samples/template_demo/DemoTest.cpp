// The demo's graph and its scene, run in process on the manual clock against a loopback event server.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/DebugConsole.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "samples/template_demo/DemoCube.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoScene.h"
#include "samples/template_demo/DemoUIManager.h"
#include "template/core/TemplateGraph.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/WinWindow.h"
#include "tests/support/NetworkTest.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using namespace ZNV::PrototypeTemplate::Demo;

// Only logic errors are turned into text; another kind of exception escapes and fails the test.
// The marker returned when nothing is thrown matches none of the expected messages, so a missing
// refusal shows up as a mismatch.
std::string Failure(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "<no failure>";
}

class DemoGraphTest : public TestSupport::EngineTest {};

TEST_F(DemoGraphTest, TheGraphRefusesUseBeforeItWakesBeforeInitAndASecondInit) {
  // The same calls are tried in two states, first with no graph component and then with one that
  // has not been through Init, and each state has its own message.
  const std::function<void()> uses[] = {
      [] { DemoGraph::Get(); },
      [] { DemoGraph::Level(); },
      [] { DemoGraph::Currency(); },
      [] { DemoGraph::HapticManager(); },
      [] { DemoGraph::ProtoDataManager(); },
      [] { DemoGraph::DemoUIManager(); },
  };
  for (const auto& use : uses) {
    EXPECT_EQ(Failure(use),
              "DemoGraph not instanciated. The DemoGraph must be attached to a game object of the very first "
              "scene of the app.");
  }
  EXPECT_EQ(Failure([] { DemoGraph::Init(); }), DemoGraph::NotInstantiatedMessage);

  Engine::GameObject& object = Engine::GameObject::Create("Graph");
  // No frame is stepped before the next loop, so the change of message shows that the graph
  // registers itself while the component is being added.
  DemoGraph& graph = object.AddComponent<DemoGraph>();
  for (const auto& use : uses) {
    EXPECT_EQ(Failure(use), "DemoGraph not ready. You should init the DemoGraph first.");
  }

  auto& market = object.AddComponent<ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour>();
  // The template graph gets its market behaviour before its own Init, and both come before the
  // demo graph's Init.
  object.AddComponent<TemplateGraph>().SetMarketDistributionBehaviour(&market);
  TemplateGraph::Init();
  DemoGraph::Init();
  EXPECT_EQ(&DemoGraph::Get(), &graph);
  EXPECT_EQ(DemoGraph::Level().LevelName(), "demo_level");
  EXPECT_EQ(DemoGraph::Currency().CurrencyName(), "demo_currency");
  EXPECT_TRUE(DemoGraph::HapticManager().IsHapticOn());
  EXPECT_EQ(Failure([] { DemoGraph::Init(); }), "DemoGraph already Init");
  EXPECT_EQ(&DemoGraph::Get(), &graph) << "a second Init keeps the first services";

  // A second graph destroys its own object; the first stays registered.
  Engine::GameObject& second = Engine::GameObject::Create("Second");
  second.AddComponent<DemoGraph>();
  // The Ref turns false once the object is destroyed, which can be checked after the frame; the
  // plain reference must not be used by then.
  const Engine::Ref<Engine::GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(&DemoGraph::Get(), &graph);
}

class DemoSceneTest : public TestSupport::NetworkTest {
 protected:
  // The URLs are overridden before the scene is built, so whatever reads them during the build
  // already gets the loopback server. Both event regions lead to the same path, so the test does
  // not depend on which one is picked.
  DemoSceneTest() {
    for (const char* name : {"EventsUrlDevWw", "EventsUrlDevCn"}) {
      Engine::BuildSettings::Override(name, Server.Url("/ev"));
    }
    Engine::BuildSettings::Override("SessionUrlDev", Server.Url("/ping"));
    BuildScene(TexturePixels::Painted);
  }

  // Returns a copy of the list, so a caller's snapshot keeps its size when a tap removes a cube.
  // The pointers in it are not owned, and one to a removed cube must not be followed.
  static std::vector<DemoCube*> Cubes() { return DemoGraph::DemoGameManager().Cubes(); }
  // Counts the console entries for tapping a cube. Each cube in play has one, so the number
  // follows the row: 5 at the start, 4 after a tap that counts.
  static int ConsoleTaps() {
    int count = 0;
    for (const auto& category : Engine::DebugConsole::Instance().Categories()) {
      for (const auto& action : category.Actions) {
        count += category.Name == "Cube" && action.Name == "Cube Clic" ? 1 : 0;
      }
    }
    return count;
  }
  // Returns null when no green cube is left, so a caller that dereferences the result has to know
  // that one remains.
  static DemoCube* Green() {
    for (DemoCube* cube : Cubes()) {
      if (!cube->IsWrongCube()) {
        return cube;
      }
    }
    return nullptr;
  }
  // A press and a release of the mouse on the cube's centre.
  void Click(const DemoCube& cube) {
    // The screen point is worked out once, from where the cube is now, and used for both events.
    // The step after the press gives the press a frame of its own before the release.
    const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(cube.GetTransform().Position());
    Engine::VirtualMouse::Press({screen.x, screen.y});
    Step();
    Engine::VirtualMouse::Release({screen.x, screen.y});
    Step();
  }
};

TEST_F(DemoSceneTest, CubesLandInTheRowAndTakeTapsOnlyOnceLanded) {
  Step();
  const std::vector<DemoCube*> cubes = Cubes();
  ASSERT_EQ(cubes.size(), 5u);
  int red = 0;
  for (DemoCube* cube : cubes) {
    red += cube->IsWrongCube() ? 1 : 0;
    EXPECT_FALSE(cube->IsInitDone());
    EXPECT_GT(cube->GetTransform().Position().y, 0.5f) << "starts above its place";
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(ConsoleTaps(), 5);

  DemoCube* green = Green();
  ASSERT_NE(green, nullptr);
  // The cube is still in the air, so this click must change nothing; the same pointer is clicked
  // again after the landing.
  Click(*green);
  EXPECT_EQ(Cubes().size(), 5u) << "a tap on a landing cube is ignored";

  StepToTime(DemoCube::LandingSeconds + 0.1);
  // The snapshot from the first frame still serves here because no cube has been removed, and its
  // order is that of the CubeX places.
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    EXPECT_TRUE(cubes[i]->IsInitDone());
    const Engine::Vector3 p = cubes[i]->GetTransform().Position();
    EXPECT_NEAR(p.x, DemoGameManager::CubeX[i], 1e-4f);
    EXPECT_NEAR(p.y, DemoGameManager::CubeY, 1e-4f);
    EXPECT_NEAR(cubes[i]->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  }

  Engine::Haptics::Current().ClearPlayed();
  Click(*green);
  EXPECT_EQ(Cubes().size(), 4u);
  EXPECT_EQ(DemoGraph::Currency().Value(), 1);
  // Five cubes with one red leave four to collect, so the first is worth 1 / 4 = 0.25.
  EXPECT_FLOAT_EQ(DemoGraph::Level().Progression(), 0.25f);
  EXPECT_EQ(ConsoleTaps(), 4) << "the tapped cube left the console";
  ASSERT_EQ(Engine::Haptics::Current().Played().size(), 1u);
  EXPECT_EQ(Engine::Haptics::Current().Played()[0].Type, Engine::HapticTypes::MediumImpact);
  EXPECT_EQ(TemplateGraph::GameCoordinator().GetLifeCycle(), GameCoordinatorLifeCycle::LevelStarted);
}

TEST_F(DemoSceneTest, TheConsolesCubeClicTapsAndTheRedCubeOnlyVibrates) {
  StepToTime(DemoCube::LandingSeconds + 0.1);
  Engine::Haptics::Current().ClearPlayed();
  // Tap through the console until the red cube goes: its tap earns nothing and vibrates continuously.
  while (!Cubes().empty() &&
         TemplateGraph::GameCoordinator().GetLifeCycle() != GameCoordinatorLifeCycle::LevelEnd) {
    DemoCube* first = Cubes().front();
    // The colour and the currency are read before the tap, since the tap can remove the cube. If
    // the red cube were third, the currency would go 0, 1, 2 and then stay at 2 with a continuous
    // vibration.
    const bool red = first->IsWrongCube();
    const int before = DemoGraph::Currency().Value();
    ASSERT_TRUE(Engine::DebugConsole::Instance().Run("Cube", "Cube Clic"));
    EXPECT_EQ(DemoGraph::Currency().Value(), before + (red ? 0 : 1));
    ASSERT_FALSE(Engine::Haptics::Current().Played().empty());
    // The played list is cleared once before the loop and grows with each tap, so the last entry
    // belongs to this one.
    EXPECT_EQ(Engine::Haptics::Current().Played().back().Continuous, red);
    Step();
  }
  // The loop also stops when the cubes run out, so the end of the level has to be checked on its
  // own.
  EXPECT_EQ(TemplateGraph::GameCoordinator().GetLifeCycle(), GameCoordinatorLifeCycle::LevelEnd);
}

TEST_F(DemoSceneTest, ATurnOpensItsWindowsAndTheWinWindowKeepsTapsOffTheRedCube) {
  StepToTime(DemoCube::LandingSeconds + 0.5);
  DemoUIManager& ui = DemoGraph::DemoUIManager();
  EXPECT_EQ(ui.GetTutoWindow()->VisibilityStatus(), WindowVisibilityStatus::Opened);
  EXPECT_EQ(ui.GetLevelWindow()->VisibilityStatus(), WindowVisibilityStatus::Opened);
  EXPECT_EQ(ui.GetWinWindow()->VisibilityStatus(), WindowVisibilityStatus::Closed);

  Click(*Green());
  EXPECT_EQ(ui.GetTutoWindow()->VisibilityStatus(), WindowVisibilityStatus::Closed) << "the first tap";
  // The green cube is looked up anew on each pass because the last one is gone. The first click
  // left four cubes, so three passes leave the red one; going further would make Green return
  // null.
  while (Cubes().size() > 1) {
    Click(*Green());
  }
  // Thirty frames, about half a second, give the windows time to finish opening and closing before
  // their status is read.
  Steps(30);
  EXPECT_EQ(ui.GetWinWindow()->VisibilityStatus(), WindowVisibilityStatus::Opened);
  EXPECT_EQ(ui.GetLevelWindow()->VisibilityStatus(), WindowVisibilityStatus::Closed);

  // The red cube is left, under the win window: a press there reaches the window, not the cube.
  DemoCube& red = *Cubes().front();
  ASSERT_TRUE(red.IsWrongCube());
  Click(red);
  EXPECT_EQ(Cubes().size(), 1u);
  EXPECT_EQ(ui.GetLoseWindow()->VisibilityStatus(), WindowVisibilityStatus::Closed);

  // Its button closes it; the closed window levels up, saves and starts the next turn.
  const Engine::Vector2 button = ui.OpenedEndWindowButton()->ScreenRect().Center();
  // The button's rectangle is already in screen coordinates, so its centre is pressed directly,
  // without the camera projection that Click uses.
  Engine::VirtualMouse::Press(button);
  Step();
  Engine::VirtualMouse::Release(button);
  Steps(30);
  EXPECT_EQ(ui.GetWinWindow()->VisibilityStatus(), WindowVisibilityStatus::Closed);
  EXPECT_EQ(DemoGraph::Level().Level(), 1);
  // Five and not six: the red cube left over from the last turn is gone when the new row is made.
  EXPECT_EQ(Cubes().size(), 5u);
  EXPECT_EQ(ui.GetTutoWindow()->VisibilityStatus(), WindowVisibilityStatus::Opened);
}

}  // namespace
