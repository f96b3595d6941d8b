/*
 * Plays single levels ball by ball and checks when steps start, when the level ends and what it
 * reports. A test describes shots as data, starts the scene, launches without the count-down and
 * then touches balls or lets them land. The base fixture collects end events in Ends and ball
 * results in Stops, and the progress bar shows the concessions. Balls are addressed by index,
 * where a group's main ball comes first, its nested balls next and the following step after them.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/UIManager.h"
#include "game/ui/BallProgressBar.h"
#include "template/ui/LevelWindow.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

class LevelStepsTest : public GameSceneTest {
 protected:
  // at() throws for an index past the last ball. Call it after WaitForSetup or Launch, since the
  // list is empty before.
  Gameplay::Ball& BallOf(std::size_t index) { return *CurrentLevel().AllBalls().at(index); }
  UI::BallProgressBar& Bar() { return *Managers::GameGraph::UIManager().levelWindow->ProgressBar(); }
  // A ball was started: its appearance shows its body or bomb.
  bool Started(std::size_t index) {
    // Both looks are checked because a bomb shows BodyBomb where a plain ball shows Body.
    Gameplay::Ball& ball = BallOf(index);
    return (ball.Body && ball.Body->ActiveSelf()) ||
           (ball.BodyBomb && ball.BodyBomb->GetGameObject().ActiveSelf());
  }
};

TEST_F(LevelStepsTest, ThreePlainStepsStoppedOneByOneWinRightAfterTheThird) {
  Start({Level("Three", {Shot(-1), Shot(0), Shot(1)})});
  Launch();
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Started(i));
    if (i + 1 < 3) {
      EXPECT_FALSE(Started(i + 1));
    }
    UntilCatchable(BallOf(i));
    EXPECT_TRUE(Ends.empty());
    const std::uint64_t frame = Runtime->Time().FrameCount;
    // Touch delivers the collision directly, so its effects are there without a step: the ball is
    // dead, the next one has started by the top of the next round, and the third touch ends the
    // level in the same frame.
    Touch(BallOf(i));
    EXPECT_TRUE(BallOf(i).DeadBall());
    if (i < 2) {
      EXPECT_TRUE(Ends.empty());
    } else {
      ASSERT_EQ(Ends.size(), 1u);
      EXPECT_TRUE(Ends[0].Win);
      EXPECT_FLOAT_EQ(Ends[0].Delay, 2.5f);
      EXPECT_EQ(Ends[0].Frame, frame);
    }
  }
  EXPECT_EQ(Stops, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Bar().Index(), 0);
  EXPECT_EQ(Levels().LevelReport->Result, ZNV::PrototypeTemplate::GameResultState::Win);
}

TEST_F(LevelStepsTest, AGroupStartsWithItsMainBallAndCompletesWhenItsLastNestedBallEnds) {
  Scene::ShotData head = Shot(0);
  head.Group = {Shot(-2), Shot(2)};
  Start({Level("Group", {head, Shot(1)})});
  Launch();
  // Balls 0 (main), 1 and 2 (nested) start together; ball 3 is the next step.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Started(i)) << i;
  }
  EXPECT_FALSE(Started(3));
  EXPECT_EQ(BallOf(1).ShootReference(), BallOf(0).GetShootStep()->Identity());
  EXPECT_EQ(BallOf(1).MultiBallReference(), &BallOf(0));
  // The references form a chain: ball 2 points to ball 1, not to the main ball.
  EXPECT_EQ(BallOf(2).MultiBallReference(), &BallOf(1));

  // One wait serves the whole group, because its three shots share the same start and travel
  // times.
  UntilCatchable(BallOf(1));
  Touch(BallOf(1));
  Step();
  EXPECT_FALSE(Started(3));
  Touch(BallOf(2));
  Step();
  // The next step starts once both nested balls are done and does not wait for the main ball.
  // Winning still needs ball 3, so stopping ball 0 afterwards ends nothing.
  EXPECT_TRUE(Started(3));
  EXPECT_FALSE(BallOf(0).DeadBall()) << "the main ball still flies";
  Touch(BallOf(0));
  EXPECT_TRUE(Ends.empty());
  UntilCatchable(BallOf(3));
  Touch(BallOf(3));
  ASSERT_EQ(Ends.size(), 1u);
  EXPECT_TRUE(Ends[0].Win);
}

TEST_F(LevelStepsTest, TheConcessionThatReachesWinStopCountLosesWhileOtherBallsFly) {
  Scene::ShotData head = Shot(0, 0.5f);
  // Two balls land after equal flights while the third needs 3 seconds, so the second concession
  // meets the limit of 2 with a ball still in the air.
  head.Group = {Shot(-2, 0.5f), Shot(2, 3.0f)};
  Start({Level("Concede", {head, Shot(1)}, 2)});
  Launch();
  ASSERT_TRUE(StepUntil([this] { return !Ends.empty(); }, 600));
  ASSERT_EQ(Ends.size(), 1u);
  EXPECT_FALSE(Ends[0].Win);
  EXPECT_FLOAT_EQ(Ends[0].Delay, 2.0f);
  EXPECT_EQ(Stops, (std::vector<bool>{false, false}));
  EXPECT_FALSE(BallOf(2).DeadBall()) << "the slow ball is still out";
  EXPECT_FALSE(CurrentLevel().Started());
  // Gives a next step time to start, so that its absence means something.
  Steps(10);
  EXPECT_FALSE(Started(3)) << "no step starts after the end";
  EXPECT_EQ(Bar().Index(), 2);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(Bar().Icons()[i]->DoneIcon->ActiveSelf());
  }
}

TEST_F(LevelStepsTest, ABombTouchingTheGoalkeeperLosesAtOnceWithoutABallEvent) {
  Start({Level("Bomb", {Shot(0, 0.5f, true), Shot(1)})});
  Launch();
  Gameplay::Ball& bomb = BallOf(0);
  UntilCatchable(bomb);
  // The cast yields null for any other kind of collider, so this line also relies on the bomb
  // having a sphere.
  EXPECT_EQ(dynamic_cast<Engine::SphereCollider*>(bomb.Collider())->Radius(), Gameplay::Ball::PhysicRadius);
  Touch(bomb);
  ASSERT_EQ(Ends.size(), 1u);
  EXPECT_FALSE(Ends[0].Win);
  EXPECT_FLOAT_EQ(Ends[0].Delay, 0.0f);
  EXPECT_TRUE(Stops.empty());
  EXPECT_FALSE(Started(1));
  // The goalkeeper turns into a ragdoll: the animator is off, so it no longer drives the limbs,
  // and the bodies are handed to physics.
  EXPECT_FALSE(CurrentLevel().Player->AnimController->Enabled());
  for (const auto& body : CurrentLevel().Player->Bodies()) {
    EXPECT_FALSE(body->IsKinematic());
  }
  // With no delay every ball is gone a frame later.
  Steps(2);
  EXPECT_TRUE(std::all_of(CurrentLevel().AllBalls().begin(), CurrentLevel().AllBalls().end(),
                          [](const Engine::Ref<Gameplay::Ball>& b) { return b.Get() == nullptr; }));
}

TEST_F(LevelStepsTest, ALandingBombCountsNothingButCompletesItsStep) {
  Start({Level("Landing", {Shot(0, 0.5f, true), Shot(1)}, 3)});
  WaitForSetup();
  EXPECT_EQ(Bar().Icons().size(), 1u) << "one non-bomb ball allows one icon";
  // The authored count of 3 is cut to 1, as there is a single ball that could be conceded.
  EXPECT_EQ(CurrentLevel().WinStopCount, 1);
  CurrentLevel().Launch();
  ASSERT_TRUE(StepUntil([this] { return Started(1); }, 600));
  EXPECT_TRUE(BallOf(0).DeadBall());
  EXPECT_TRUE(Stops.empty());
  EXPECT_TRUE(Ends.empty());
  EXPECT_EQ(Bar().Index(), 0);
}

// The expected value is the smaller of WinStopCount and the number of non-bomb balls: two plain
// balls with a count of 3 give 2, four give 3, and a lone bomb gives 0.
TEST_F(LevelStepsTest, TheBarLowersWinStopCountToTheNonBombBalls) {
  struct Case {
    std::vector<bool> Bombs;
    int WinStopCount;
    int Expected;
  };
  for (const Case& c : std::vector<Case>{{{false, false, true}, 3, 2},
                                         {{false, false, false, false}, 3, 3},
                                         {{true}, 2, 0},
                                         {{false}, 0, 0}}) {
    std::vector<Scene::ShotData> shots;
    for (bool bomb : c.Bombs) {
      shots.push_back(Shot(0, 0.5f, bomb));
    }
    // The old runtime is destroyed before the new one is made. A plain assignment would construct
    // the new one first, and two would exist at once.
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
    Ends.clear();
    Start({Level("Bar", shots, c.WinStopCount)});
    WaitForSetup();
    EXPECT_EQ(CurrentLevel().WinStopCount, c.Expected);
    EXPECT_EQ(static_cast<int>(Bar().Icons().size()), c.Expected);
  }
}

TEST_F(LevelStepsTest, SetupResetsTheTimeScaleAndTheRemainingBallsGoAfterTheDelay) {
  // A slow scale left from before must not carry over into a level.
  Engine::Time::SetTimeScale(0.3f);
  Start({Level("Delay", {Shot(0), Shot(1)})});
  WaitForSetup();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  CurrentLevel().Launch();
  const double endAt = Runtime->Time().Time;
  CurrentLevel().End(true, 2.5f);
  // The list keeps its entries, and a Ref to a destroyed ball reads as null. The delay is measured
  // in game time from just before End.
  ASSERT_TRUE(StepUntil([this] { return CurrentLevel().AllBalls()[0].Get() == nullptr; }, 400));
  EXPECT_NEAR(Runtime->Time().Time - endAt, 2.5, 0.05);
  EXPECT_EQ(CurrentLevel().AllBalls()[1].Get(), nullptr);
}

}  // namespace
}  // namespace GameTests
