// What a player is shown for each ball: a save lands with a hit-stop, a shake and a reaction sprite; a goal
// ripples the net and flashes the goal's outline.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "game/feels/GameCamera.h"
#include "game/gameplay/Goal.h"
#include "game/managers/UIManager.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ScoringCanvas.h"
#include "template/ui/LevelWindow.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

class FeedbackTest : public GameSceneTest {
 protected:
  // Three balls well away from the standing goalkeeper, one after another.
  void StartThree() {
    Start({Level("Three", {Shot(3.0f), Shot(-3.0f), Shot(2.6f)})});
    Launch();
  }
  Gameplay::Ball& BallOf(std::size_t index) { return *CurrentLevel().AllBalls().at(index); }
  // Stops the ball in its catchable phase, or lets it in.
  void Play(std::size_t index, bool save) {
    Gameplay::Ball& ball = BallOf(index);
    const std::size_t results = Stops.size();
    if (save) {
      UntilCatchable(ball);
      Touch(ball);
    }
    ASSERT_TRUE(StepUntil([&] { return Stops.size() > results; }, 1200));
  }
};

TEST_F(FeedbackTest, ASaveHoldsTheClockShakesTheCameraAndPopsAReaction) {
  StartThree();
  Feels::GameCamera& camera = *CurrentLevel().Camera();
  UI::ScoringCanvas& reactions = *Managers::GameGraph::UIManager().levelWindow->ScoreCanvas();
  UntilCatchable(BallOf(0));
  ASSERT_FALSE(reactions.Scores().front()->GetGameObject().ActiveSelf());
  Touch(BallOf(0));
  EXPECT_TRUE(camera.HitStopping());
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), camera.HitStopScale);
  EXPECT_TRUE(reactions.Scores().front()->GetGameObject().ActiveSelf());
  Step();
  EXPECT_GT(camera.ShakeProgress(), 0.0f);
  EXPECT_LT(camera.ShakeProgress(), 1.0f);
  // The clock comes back after the hit-stop's real seconds, however slow it ran meanwhile.
  const float started = Engine::Time::UnscaledTime();
  ASSERT_TRUE(StepUntil([&] { return !camera.HitStopping(); }, 60));
  EXPECT_NEAR(Engine::Time::UnscaledTime() - started, camera.HitStopTime, 2.0f / 60.0f);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FeedbackTest, AGoalRipplesTheNetAndFlashesTheOutline) {
  StartThree();
  Gameplay::Goal& goal = *CurrentLevel().Cage;
  const Engine::Vector3 rest = goal.GetTransform().LocalScale();
  Play(0, false);
  ASSERT_FALSE(Stops.back());
  EXPECT_TRUE(goal.Rippling());
  EXPECT_TRUE(goal.OutlineParticle->GetGameObject().ActiveSelf());
  float deepest = rest.x;
  ASSERT_TRUE(StepUntil(
      [&] {
        deepest = std::max(deepest, goal.GetTransform().LocalScale().x);
        EXPECT_EQ(goal.GetTransform().LocalScale().y, rest.y);
        return !goal.Rippling();
      },
      120));
  EXPECT_GT(deepest, rest.x * 1.1f) << "the net swelled back";
  EXPECT_EQ(goal.GetTransform().LocalScale(), rest) << "and settled where it was";
}

}  // namespace
}  // namespace GameTests
