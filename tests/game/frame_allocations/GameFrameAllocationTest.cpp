// Frames of the game take nothing from the heap while nothing new happens in them: balls in flight redraw
// their altitude lines, the goalkeeper stands, lies at rest or is aimed by a held finger. (The session
// ping builds a request every ten seconds of the run: the windows measured lie between pings.) In a
// level the built-in player plays, most frames are such frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Screen.h"
#include "game/app/AutoPlayer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameScenes.h"

namespace {

using namespace Template::Game::Scripts;

class GameFrameAllocationTest : public TestSupport::EngineTest {
 protected:
  GameFrameAllocationTest() {
    // The session ping's first transfer waits for libcurl to load on a thread of its own and then starts
    // in whatever frame the load ends; loaded up front, it starts at once, before the measured windows.
    Engine::Net::CurlLibrary::Load();
    // No posts: the event sender's batches are not frames of the game.
    Engine::Net::Reachability::Force(false);
    Engine::Screen::SetSize(540, 960);
  }

  Gameplay::Level* CurrentLevel() { return Managers::GameGraph::LevelManager().LevelObject.Get(); }

  // One kick of `balls` balls that fly for a very long time, launched at once.
  void StartLongFlights(int balls) {
    Scene::GameScene::Build(TestSupport::SceneOf(TestSupport::LongFlights(balls)));
    Frames(3);
    CurrentLevel()->Launch();
    Frames(90);
  }

  // Allocations of `frames` frames.
  std::size_t AllocationsOf(int frames) {
    const std::size_t before = FrameAllocations::Count();
    Frames(static_cast<std::uint64_t>(frames));
    return FrameAllocations::Count() - before;
  }
};

TEST_F(GameFrameAllocationTest, FramesWithBallsInFlightAllocateNothing) {
  StartLongFlights(10);
  for (const auto& ball : CurrentLevel()->AllBalls()) {
    ASSERT_GT(ball->InternalTime(), 0.0f) << "every ball is in flight";
  }
  EXPECT_EQ(AllocationsOf(120), 0u) << "the goalkeeper standing";
  // A finger held and moved: the aiming line is redrawn every step. (Not the level's first touch, which
  // opens the level window.)
  Gameplay::Player::SetFirstTouch(false);
  Engine::VirtualFinger finger;
  finger.Press({200, 300});
  Frames(5);
  std::size_t aiming = 0;
  for (int i = 1; i <= 40; ++i) {
    finger.MoveTo({200.0f + 2.0f * static_cast<float>(i), 300.0f + static_cast<float>(i)});
    // The first moves show the line and size its buffers.
    if (i <= 5) {
      Frames(1);
      continue;
    }
    aiming += AllocationsOf(1);
  }
  finger.Cancel();
  EXPECT_EQ(aiming, 0u) << "a finger aiming";
}

TEST_F(GameFrameAllocationTest, FramesWithTheRagdollAtRestAllocateNothing) {
  StartLongFlights(10);
  Gameplay::Player& keeper = *CurrentLevel()->Player;
  keeper.ActiveRagdoll(true);
  // It falls, lands and settles, past the ping at ten seconds.
  Frames(11 * 60);
  EXPECT_EQ(AllocationsOf(120), 0u);
}

TEST_F(GameFrameAllocationTest, MostFramesOfAnAutoplayedLevelAllocateNothing) {
  Scene::GameScene::Build(Scene::GameScene::ReadAssets());
  Engine::GameObject::Create("Run").AddComponent<App::AutoPlayer>();
  int levelFrames = 0;
  int allocating = 0;
  std::size_t allocations = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    const std::size_t n = AllocationsOf(1);
    const Gameplay::Level* level = CurrentLevel();
    // Mid-level: the first frames of a level build it, its end opens windows.
    if (frame > 100 && level != nullptr && level->Started()) {
      ++levelFrames;
      allocating += n > 0 ? 1 : 0;
      allocations += n;
    }
  }
  ASSERT_GT(levelFrames, 1000);
  // Contacts, effects played again from their pools and removals take nothing (SteadyPlayAllocationTest
  // shows each alone). What is left, about one frame in twenty, is the first use of what each level
  // builds anew and what begins there: a ball's appearance and kick (its routines, its own copy of its
  // material, its trail and altitude line growing over the flight's first frames), the physics world
  // rebuilding a body once per kick, the first touch of a level (the level window, the aiming line), the
  // score text's new tweens, a pool that grows because all its effects are busy, the level's end and
  // the session ping every ten seconds.
  EXPECT_LE(allocating * 15, levelFrames)
      << allocating << " of " << levelFrames << " frames allocated, " << allocations << " allocations in all";
}

}  // namespace
