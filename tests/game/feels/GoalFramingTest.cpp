// The level camera keeps the goalkeeper in view wherever the strongest dives take it, and a shake still
// moves the framed view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/feels/GameCamera.h"
#include "game/feels/GoalFraming.h"
#include "game/managers/TouchManager.h"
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

}  // namespace
}  // namespace GameTests
