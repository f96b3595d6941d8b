// The level camera keeps the goalkeeper in view wherever the strongest dives take it, and a shake still
// moves the framed view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <fstream>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "game/app/AutoPlayer.h"
#include "game/feels/GameCamera.h"
#include "game/feels/GoalFraming.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/TouchManager.h"
#include "tests/game/feels/KeeperLayer.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

struct Dive {
  std::string Name;
  Engine::Vector2 Drag;  // in touch radii; anything past one radius is a full-strength throw
  int Throws;            // the same throw again from wherever the keeper lies
};

void PrintTo(const Dive& dive, std::ostream* os) {
  *os << dive.Name;
}

class GoalFramingTest : public GameSceneTest, public ::testing::WithParamInterface<Dive> {
 protected:
  void SetUp() override {
    Start({Level("Frame", {Shot(0.0f)})});
    WaitForSetup();
  }

  // The worst place any body of the keeper reached in the view over `frames` frames: the farthest
  // viewport distance past an edge, 0 while every body stayed inside.
  float WorstOutside(int frames, float& farthestZ) {
    float worst = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Step();
      const Engine::Camera* lens = Engine::Camera::Main();
      for (const auto& body : CurrentLevel().Player->Bodies()) {
        const Engine::Vector3 centre = body->GetTransform().Position();
        farthestZ = std::max(farthestZ, std::abs(centre.z));
        for (const Engine::Vector3& offset : {Engine::Vector3(0, 0, 0.3f), Engine::Vector3(0, 0, -0.3f),
                                              Engine::Vector3(0, 0.3f, 0), Engine::Vector3(0, -0.3f, 0)}) {
          const Engine::Vector3 v = lens->WorldToViewportPoint(centre + offset);
          // The level header covers the top fifth of the screen.
          worst = std::max({worst, -v.x, v.x - 1.0f, -v.y, v.y - 0.8f, v.z <= 0.0f ? 1.0f : 0.0f});
        }
      }
    }
    return worst;
  }

  void Throw(Engine::Vector2 drag) {
    const float radius = Managers::GameGraph::Touch().TouchRadius;
    const Engine::Vector2 from(540.0f, 700.0f);
    Engine::VirtualFinger finger;
    finger.Press(from);
    Steps(3);
    for (int i = 1; i <= 3; ++i) {
      finger.MoveTo(from + drag * (radius * static_cast<float>(i) / 3.0f));
      Steps(2);
    }
    finger.Release();
  }
};

TEST_P(GoalFramingTest, TheGoalkeeperStaysInViewThroughTheStrongestDives) {
  const Dive& dive = GetParam();
  float farthest = 0.0f;
  for (int i = 0; i < dive.Throws; ++i) {
    Throw(dive.Drag);
    EXPECT_EQ(WorstOutside(150, farthest), 0.0f) << "throw " << i + 1;
  }
  // The dive really left the mouth, so the view had something to follow.
  if (dive.Drag.x != 0.0f) {
    EXPECT_GT(farthest, 4.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Dives, GoalFramingTest,
                         ::testing::Values(Dive{"Right", {3.0f, 0.0f}, 1}, Dive{"Left", {-3.0f, 0.0f}, 1},
                                           Dive{"UpRight", {2.0f, 2.0f}, 1}, Dive{"UpLeft", {-2.0f, 2.0f}, 1},
                                           Dive{"StraightUp", {0.0f, 3.0f}, 1},
                                           Dive{"RightTwice", {3.0f, 0.5f}, 2},
                                           Dive{"LeftTwice", {-3.0f, 0.5f}, 2}),
                         [](const ::testing::TestParamInfo<Dive>& info) { return info.param.Name; });

TEST_F(GameSceneTest, AShakeMovesTheFramedView) {
  Start({Level("Shake", {Shot(0.0f)})});
  WaitForSetup();
  Feels::GameCamera& camera = *CurrentLevel().Camera();
  const Engine::Camera* lens = Engine::Camera::Main();
  ASSERT_NE(lens, nullptr);
  ASSERT_NE(lens->GetComponent<Feels::GoalFraming>(), nullptr);
  const Engine::Vector3 rest = lens->GetTransform().Position();
  const Engine::Vector3 rig = camera.GetTransform().Position();
  camera.OnShake();
  Steps(10);
  const Engine::Vector3 shaken = camera.GetTransform().Position() - rig;
  ASSERT_GT(shaken.Magnitude(), 1e-4f);
  const Engine::Vector3 moved = lens->GetTransform().Position() - rest;
  EXPECT_NEAR(moved.x, shaken.x, 1e-4f);
  EXPECT_NEAR(moved.y, shaken.y, 1e-4f);
  EXPECT_NEAR(moved.z, shaken.z, 1e-4f);
}

// Whether `world`, give or take `margin` units across and up, is inside the view below the level header.
bool InView(const Engine::Camera& lens, const Engine::Vector3& world, float margin) {
  for (const Engine::Vector3& offset : {Engine::Vector3(0, 0, margin), Engine::Vector3(0, 0, -margin),
                                        Engine::Vector3(0, margin, 0), Engine::Vector3(0, -margin, 0)}) {
    const Engine::Vector3 v = lens.WorldToViewportPoint(world + offset);
    if (v.z <= 0.0f || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 0.8f) {
      return false;
    }
  }
  return true;
}

class AuthoredFramingTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

// Each ball of the level in view from its kick on; the (hidden) keeper saves each one that can be saved.
TEST_P(AuthoredFramingTest, EveryBallStaysInViewFromItsKickOn) {
  std::ofstream(DataDir.Path() / "Save.data") << "{\"Level\":" << GetParam() << "}";
  Options = Scene::GameScene::ReadAssets();
  Build();
  Launch();
  // Out of the bombs' way: it saves the other balls by touch alone.
  CurrentLevel().Player->GetGameObject().SetActive(false);
  const std::vector<Engine::Ref<Gameplay::Ball>> balls = CurrentLevel().AllBalls();
  std::vector<bool> seen(balls.size(), false);
  for (int frame = 0; frame < 60 * 60 && Ends.empty(); ++frame) {
    Step();
    const Engine::Camera& lens = *Engine::Camera::Main();
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const Gameplay::Ball* ball = balls[i].Get();
      if (ball == nullptr || ball->DeadBall() || ball->InternalTime() <= 0.0f ||
          !ball->GetGameObject().ActiveInHierarchy()) {
        continue;
      }
      const Engine::Vector3 at = ball->GetTransform().Position();
      if (at.x > 0.0f) {
        continue;
      }
      seen[i] = true;
      // Saved once it can be, so the level goes on to its last ball.
      if (ball->Catchable() && !ball->GetShootStep()->Bomb) {
        Touch(*balls[i]);
      }
      EXPECT_TRUE(InView(lens, at, Scene::BallRadius))
          << "ball " << i << " at " << at.x << ", " << at.y << ", " << at.z << " in frame " << frame;
    }
  }
  ASSERT_FALSE(Ends.empty());
  EXPECT_TRUE(Ends.front().Win);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    EXPECT_TRUE(seen[i]) << "ball " << i << " flew";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AuthoredFramingTest, ::testing::Range(0, 12));

struct Dressing {
  std::string Name;
  bool Drawn;                // whether the prefabs are made for a window, with the look meshes and shadows
  std::size_t LeastOfKeeper;  // the fewest renderers the keeper has then
};

void PrintTo(const Dressing& dressing, std::ostream* os) {
  *os << dressing.Name;
}

class KeeperLensTest : public GameSceneTest, public ::testing::WithParamInterface<Dressing> {};

TEST_P(KeeperLensTest, TheKeeperLensDrawsTheKeeperAloneOverTheView) {
  Runtime->Module<Engine::RenderModule>().SetPresented(GetParam().Drawn);
  Start({Level("Net", {Shot(0.0f)})});
  WaitForSetup();
  Step();
  const Engine::Camera& lens = *Engine::Camera::Main();
  const Engine::Camera* keeperLens = lens.GetComponent<Feels::GoalFraming>()->KeeperCamera.Get();
  ASSERT_NE(keeperLens, nullptr);
  EXPECT_GT(keeperLens->Depth(), lens.Depth());
  EXPECT_EQ(keeperLens->ClearFlags(), Engine::CameraClearFlags::Depth);
  EXPECT_EQ(keeperLens->CullingMask().Value,
            1u << static_cast<unsigned>(Engine::Layers::NameToLayer("Player")));
  const KeeperLayerCensus census = CountKeeperLayer(*CurrentLevel().Player);
  EXPECT_GE(census.KeeperRenderers, GetParam().LeastOfKeeper);
  EXPECT_TRUE(census.Misplaced.empty()) << ::testing::PrintToString(census.Misplaced);
}

INSTANTIATE_TEST_SUITE_P(
    Dressings, KeeperLensTest,
    // Headless the keeper's one renderer is its aiming line; drawn, it has its look meshes and shadows too.
    ::testing::Values(Dressing{"Headless", false, 1}, Dressing{"Drawn", true, 25}),
    [](const ::testing::TestParamInfo<Dressing>& info) { return info.param.Name; });

// The built-in player over the authored levels: every throw starts with the keeper on screen.
TEST_F(GameSceneTest, TheBuiltInPlayerStartsEveryDiveWithTheKeeperInView) {
  Options = Scene::GameScene::ReadAssets();
  Build();
  Engine::GameObject::Create("Player").AddComponent<App::AutoPlayer>();
  int throws = 0;
  int unseen = 0;
  int held = 0;
  for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
    Step();
    const int now = Managers::GameGraph::Touch().FrameCount();
    Gameplay::Level* level = Levels().LevelObject.Get();
    if (held > 0 && now == 0 && level != nullptr && level->Player) {
      ++throws;
      const Engine::Vector3 root = level->Player->RagdollRoot->GetTransform().Position();
      unseen += InView(*Engine::Camera::Main(), root, 0.3f) ? 0 : 1;
    }
    held = now;
  }
  EXPECT_GT(throws, 40);
  EXPECT_EQ(unseen, 0) << "of " << throws << " throws";
}

}  // namespace
}  // namespace GameTests
