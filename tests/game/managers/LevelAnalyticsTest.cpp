#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/managers/UIManager.h"
#include "game/ui/NextLevelButton.h"
#include "template/core/TemplateGraph.h"
#include "template/ui/LevelWindow.h"
#include "tests/game/gameplay/GameSceneTest.h"
#include "tests/support/PostedEvents.h"

namespace GameTests {
namespace {

class LevelAnalyticsTest : public GameSceneTest {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  // Starts with one drag out and back, lets the count-down launch the level and steps until it has
  // ended; returns the game seconds from the launch to the end (the manual clock's frames).
  double PlayStartOnly() {
    std::uint64_t launchedAt = 0;
    const auto launched = [&] { launchedAt = Runtime->Time().FrameCount; };
    Managers::GameGraph::UIManager().levelWindow->OnDecountEnded().Subscribe(&launchedAt, launched);
    const std::size_t ends = Ends.size();
    DragOutAndBack();
    EXPECT_TRUE(StepUntil([&] { return Ends.size() > ends; }, 60 * 60));
    Managers::GameGraph::UIManager().levelWindow->OnDecountEnded().Unsubscribe(&launchedAt, launched);
    EXPECT_GT(launchedAt, 0u) << "the count-down launched the level";
    return static_cast<double>(Ends.back().Frame - launchedAt) * Frame;
  }
};

TEST_F(LevelAnalyticsTest, EachLaunchStartsTheLevelSoItsEndCarriesTheLevelsRealTimeAndTheTotalGrows) {
  // One ball aimed well away from the standing goalkeeper: a start-only play loses at its concession.
  Start({Level("Far", {Shot(3.0f, 1.0f)}, 1)});
  WaitForSetup();
  Steps(30);
  std::vector<double> played;
  played.push_back(PlayStartOnly());
  Managers::GameGraph::UIManager().LoseWindow->GetGameObject().GetComponent<UI::NextLevelButton>()->OnClick();
  WaitForSetup();
  Steps(30);
  played.push_back(PlayStartOnly());
  Steps(4 * 60);

  const auto events = TestSupport::PostedEvents(Server, "/ev", {"start_level", "end_level"});
  ASSERT_EQ(events.size(), 4u);
  float totalBefore = 0.0f;
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [startType, start] = events[2 * i];
    const auto& [endType, end] = events[2 * i + 1];
    EXPECT_EQ(startType, "start_level");
    EXPECT_EQ(endType, "end_level");
    EXPECT_EQ(start.at("levelId"), 0);
    EXPECT_EQ(end.at("levelId"), 0);
    EXPECT_EQ(end.at("win"), false);
    const float levelTime = end.at("level_time");
    EXPECT_GT(played[i], 1.0);
    EXPECT_NEAR(levelTime, played[i], Frame + 1e-4);
    // Nothing is counted between levels; inside one, all of its time.
    EXPECT_NEAR(start.at("total_played_time").get<float>(), totalBefore, 1e-4f);
    EXPECT_NEAR(end.at("total_played_time").get<float>(), totalBefore + levelTime, 1e-4f);
    totalBefore = end.at("total_played_time");
  }
}

TEST_F(LevelAnalyticsTest, ALevelBeingPlayedIsPausedWhileTheApplicationIsAwayAndResumedOnItsReturn) {
  using ZNV::PrototypeTemplate::GameCoordinatorLifeCycle;
  Start({Level("Far", {Shot(3.0f, 1.0f)}, 1)});
  WaitForSetup();
  Steps(30);
  ZNV::PrototypeTemplate::IGameCoordinator& coordinator =
      ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator();
  Engine::World& world = Engine::World::Current();
  // Away before any level has started: there is nothing to pause.
  world.SendApplicationPause(true);
  EXPECT_NE(coordinator.GetLifeCycle(), GameCoordinatorLifeCycle::LevelPaused);
  world.SendApplicationPause(false);
  DragOutAndBack();
  ASSERT_TRUE(StepUntil([&] { return coordinator.GetLifeCycle() == GameCoordinatorLifeCycle::LevelStarted; },
                        10 * 60));
  world.SendApplicationPause(true);
  EXPECT_EQ(coordinator.GetLifeCycle(), GameCoordinatorLifeCycle::LevelPaused);
  world.SendApplicationPause(false);
  EXPECT_EQ(coordinator.GetLifeCycle(), GameCoordinatorLifeCycle::LevelStarted);
  // A return without a pause of ours leaves the life cycle alone.
  world.SendApplicationPause(false);
  EXPECT_EQ(coordinator.GetLifeCycle(), GameCoordinatorLifeCycle::LevelStarted);
}

}  // namespace
}  // namespace GameTests
