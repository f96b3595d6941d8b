#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/feels/GameCamera.h"
#include "game/gameplay/ShootStep.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

// How one non-bomb ball of a level ended.
struct BallOutcome {
  bool Conceded = false;
  bool IntoCamera = false;
  // Progress of the camera's shake at the frame the ball vanished into the camera.
  float ShakeAtHit = 1.0f;
};

class CameraHitTest : public GameSceneTest {
 protected:
  // Steps until every non-bomb ball of the current level has ended and each conceded one has flown on
  // into the camera or had `flyOn` frames to do so. With `hideEnded`, a ball that has done either is
  // hidden, so that the balls after it fly alone.
  std::vector<BallOutcome> Watch(int maxFrames, int flyOn, bool hideEnded) {
    const std::vector<Engine::Ref<Gameplay::Ball>> balls = CurrentLevel().AllBalls();
    Feels::GameCamera& camera = *CurrentLevel().Camera();
    std::vector<BallOutcome> outcomes(balls.size());
    std::vector<int> flown(balls.size(), 0);
    std::vector<bool> settled(balls.size(), false);
    for (std::size_t i = 0; i < balls.size(); ++i) {
      settled[i] = balls[i]->GetShootStep()->Bomb;
    }
    for (int frame = 0; frame < maxFrames; ++frame) {
      Step();
      bool open = false;
      for (std::size_t i = 0; i < balls.size(); ++i) {
        Gameplay::Ball* ball = balls[i].Get();
        if (settled[i] || ball == nullptr) {
          continue;
        }
        BallOutcome& outcome = outcomes[i];
        if (ball->DeadBall()) {
          outcome.Conceded = ball->InternalTime() >= 1.0f;
          // Only the camera hides the body of a ball that reached its target.
          if (outcome.Conceded && !ball->Body->ActiveSelf()) {
            outcome.IntoCamera = true;
            outcome.ShakeAtHit = camera.ShakeProgress();
          }
          if (!outcome.Conceded || outcome.IntoCamera || ++flown[i] > flyOn) {
            settled[i] = true;
            if (hideEnded) {
              ball->GetGameObject().SetActive(false);
            }
            continue;
          }
        }
        open = true;
      }
      if (!open) {
        break;
      }
    }
    return outcomes;
  }
};

TEST_F(CameraHitTest, ConcededCentreCornerAndPostShotsOfEveryKindFlyIntoTheCameraAndShakeIt) {
  struct Kind {
    const char* Name;
    float TravelTime;
    float Curve;
    float CurveAlt;
  };
  // The kinds of kick the authored levels use, at the ends of their ranges.
  const std::vector<Kind> kinds = {
      {"slow straight", 1.9f, 0.0f, 0.8f},
      {"fast straight", 1.0f, 0.0f, 1.0f},
      {"curled one way", 1.1f, 3.0f, 1.0f},
      {"curled the other way", 1.1f, -3.0f, 1.0f},
      {"lob", 1.6f, 0.0f, 3.5f},
      {"curled lob one way", 1.1f, 3.0f, 3.0f},
      {"curled lob the other way", 1.1f, -3.0f, 3.0f},
  };
  const float corner = Scene::GoalHalfWidth - 0.3f;
  const float post = Scene::GoalHalfWidth - 0.1f;
  const std::vector<std::pair<const char*, Engine::Vector3>> targets = {
      {"centre", {0.6f, 1.2f, 0.0f}},
      {"top left corner", {0.6f, 2.1f, corner}},
      {"top right corner", {0.6f, 2.1f, -corner}},
      {"low left corner", {0.6f, 0.5f, corner}},
      {"low right corner", {0.6f, 0.5f, -corner}},
      {"left post", {0.6f, 1.25f, post}},
      {"right post", {0.6f, 1.25f, -post}},
  };
  const std::vector<Engine::Vector3> starts = {{-16.0f, Scene::BallRadius, -3.0f},
                                               {-14.0f, Scene::BallRadius, 3.0f}};
  std::vector<Scene::ShotData> shots;
  std::vector<std::string> names;
  for (const Kind& kind : kinds) {
    for (const auto& [where, target] : targets) {
      for (const Engine::Vector3& start : starts) {
        Scene::ShotData shot;
        shot.Start = start;
        shot.Target = target;
        shot.StartTime = 0.1f;
        shot.TravelTime = kind.TravelTime;
        shot.CurveAmount = kind.Curve;
        shot.CurveAltAmount = kind.CurveAlt;
        shot.StartSlowMotion = 0.6f;
        shot.MinTimeScale = 0.25f;
        shots.push_back(shot);
        names.push_back(std::string(kind.Name) + " at the " + where + " from z " +
                        std::to_string(static_cast<int>(start.z)));
      }
    }
  }
  Start({Level("Targets", shots, static_cast<int>(shots.size()))});
  WaitForSetup();
  // The goalkeeper out of the way: every ball is conceded.
  CurrentLevel().Player->GetGameObject().SetActive(false);
  CurrentLevel().Camera()->ShakeTime = 0.5f;
  CurrentLevel().Launch();
  const std::vector<BallOutcome> outcomes = Watch(60 * 60 * 10, 180, true);
  ASSERT_EQ(outcomes.size(), shots.size());
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(outcomes[i].Conceded);
    EXPECT_TRUE(outcomes[i].IntoCamera);
    // The shake started at the hit: a running shake, at most a frame or two in.
    EXPECT_LT(outcomes[i].ShakeAtHit, 0.1f);
  }
}

class StartOnlyTest : public CameraHitTest, public ::testing::WithParamInterface<int> {};

// One start drag that ends where it began, and the goalkeeper lies in the goal until the level is lost.
TEST_P(StartOnlyTest, EveryConcededBallOfAStartOnlyPlayFliesIntoTheCamera) {
  std::ofstream(DataDir.Path() / "Save.data") << "{\"Level\":" << GetParam() << "}";
  Options = Scene::GameScene::ReadAssets();
  Build();
  WaitForSetup();
  DragOutAndBack();
  const std::vector<BallOutcome> outcomes = Watch(60 * 120, 180, false);
  ASSERT_EQ(Ends.size(), 1u);
  EXPECT_FALSE(Ends[0].Win);
  int conceded = 0;
  int intoCamera = 0;
  for (const BallOutcome& outcome : outcomes) {
    conceded += outcome.Conceded ? 1 : 0;
    intoCamera += outcome.IntoCamera ? 1 : 0;
  }
  EXPECT_GT(conceded, 0);
  EXPECT_EQ(intoCamera, conceded);
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, StartOnlyTest, ::testing::Range(0, 12));

}  // namespace
}  // namespace GameTests
