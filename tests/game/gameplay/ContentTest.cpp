/*
 * Checks the game's authored levels without playing them, and checks that a malformed level file
 * is refused with a precise error. Two tests load the real assets through ReadAssets and judge
 * their numbers. For the first, GroupArrivals simulates the flight of a shot and its group,
 * ForcedConcessions turns the arrival times into balls that one dive cannot reach, and the sum is
 * held against WinStopCount. The second compares the levels by shot count, bombs and travel time.
 * The last test redirects the assets directory and feeds LevelData::Read one bad text after
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/platform/BuildSettings.h"
#include "engine/serialization/DataError.h"
#include "game/scene/GamePrefabs.h"
#include "game/scene/GameScene.h"
#include "template/ambience/AmbientPreset.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts;

class ContentTest : public TestSupport::EngineTest {};

// Lists a shot, then its group members, then the next shot. Groups inside members are not visited.
// The pointers lead into level, so they hold only while it lives and its vectors stay unchanged.
std::vector<const Scene::ShotData*> AllShots(const Scene::LevelData& level) {
  std::vector<const Scene::ShotData*> shots;
  for (const Scene::ShotData& shot : level.Shots) {
    shots.push_back(&shot);
    for (const Scene::ShotData& member : shot.Group) {
      shots.push_back(&member);
    }
  }
  return shots;
}

// Seconds from the kick until a ball reaches its target, flying uncaught; a group member takes its
// leader's speed factor while the leader flies, as the flight does.
std::vector<float> GroupArrivals(const Scene::ShotData& head) {
  std::vector<const Scene::ShotData*> shots{&head};
  for (const Scene::ShotData& member : head.Group) {
    shots.push_back(&member);
  }
  const float dt = 1.0f / 60.0f;
  std::vector<float> progress(shots.size(), 0.0f);
  std::vector<float> slowMo(shots.size(), 0.0f);
  std::vector<float> arrival(shots.size(), 0.0f);
  float leaderScale = 1.0f;
  // The limit of 5999 frames, just under 100 seconds at 1/60, ends the loop even if a ball hardly
  // moves; the arrival of such a ball stays 0.
  for (int frame = 1; frame < 6000; ++frame) {
    bool flying = false;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      if (progress[i] >= 1.0f) {
        continue;
      }
      const Scene::ShotData& shot = *shots[i];
      // This equals the larger of (1 - slowMo) squared and MinTimeScale. With MinTimeScale 0.5,
      // slowMo 0 gives 1, slowMo 0.2 gives 0.64, and from about 0.3 on the floor of 0.5 holds.
      const float own =
          1.0f - std::clamp(1.0f - (1.0f - slowMo[i]) * (1.0f - slowMo[i]), 0.0f, 1.0f - shot.MinTimeScale);
      // The leader is the ball just before this one in the list, not the head. It has already
      // moved in this frame, so leaderScale is its current factor; once it has landed, even in
      // this very frame, the member uses its own.
      const float scale = i > 0 && progress[i - 1] < 1.0f ? leaderScale : own;
      leaderScale = scale;
      progress[i] = std::min(1.0f, progress[i] + dt * scale / shot.TravelTime);
      // slowMo rises from 0 at StartSlowMotion to 1 at the target and acts on the speed from the
      // next frame on. With StartSlowMotion 0.6, progress 0.8 gives 0.5.
      if (progress[i] >= shot.StartSlowMotion) {
        slowMo[i] =
            std::clamp((progress[i] - shot.StartSlowMotion) / (1.0f - shot.StartSlowMotion), 0.0f, 1.0f);
      }
      if (progress[i] >= 1.0f) {
        arrival[i] = shot.StartTime + static_cast<float>(frame) * dt;
      }
      flying = true;
    }
    if (!flying) {
      break;
    }
  }
  return arrival;
}

// Balls of one group that reach the goal within a moment of each other, too far apart for one dive,
// cost a concession each beyond the ones one dive can take.
int ForcedConcessions(const Scene::ShotData& head) {
  std::vector<const Scene::ShotData*> shots{&head};
  for (const Scene::ShotData& member : head.Group) {
    shots.push_back(&member);
  }
  const std::vector<float> arrival = GroupArrivals(head);
  const float together = 0.3f;
  const float oneDive = 1.5f;
  int forced = 0;
  std::vector<bool> counted(shots.size(), false);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    if (counted[i] || shots[i]->Bomb) {
      continue;
    }
    // Ball i is in its own window, since its time difference is 0. The window is therefore not
    // empty, best ends at 1 or more, and a lone ball forces nothing.
    std::vector<std::size_t> window;
    for (std::size_t j = 0; j < shots.size(); ++j) {
      if (!shots[j]->Bomb && !counted[j] && std::fabs(arrival[j] - arrival[i]) < together) {
        window.push_back(j);
      }
    }
    std::size_t best = 0;
    // Tries each ball of the window as the centre of a dive and keeps the highest number of balls
    // within reach, itself included. Distance is taken in y and z, across the goal. Targets at one
    // height with z -2, -1 and 2 give best 2, so one ball of the three is forced.
    for (std::size_t a : window) {
      std::size_t near = 0;
      for (std::size_t b : window) {
        const Engine::Vector3 d = shots[a]->Target - shots[b]->Target;
        near += std::hypot(d.y, d.z) <= oneDive ? 1 : 0;
      }
      best = std::max(best, near);
    }
    // Marking the whole window keeps its balls from being charged again when the outer loop
    // reaches them.
    for (std::size_t j : window) {
      counted[j] = true;
    }
    forced += static_cast<int>(window.size() - best);
  }
  return forced;
}

// The concession that reaches WinStopCount loses the level, so the forced ones plus one miss must
// stay below it: with one forced ball WinStopCount has to be at least 3.
TEST_F(ContentTest, EveryAuthoredLevelLeavesRoomForAMissBesidesTheBallsNoDiveCanReach) {
  const Scene::GameSceneOptions content = Scene::GameScene::ReadAssets();
  for (const Scene::LevelData& level : content.Levels) {
    SCOPED_TRACE(level.Name);
    int forced = 0;
    for (const Scene::ShotData& shot : level.Shots) {
      forced += ForcedConcessions(shot);
    }
    EXPECT_LT(forced + 1, level.WinStopCount);
  }
}

TEST_F(ContentTest, TheAuthoredLevelsRiseInDifficulty) {
  const Scene::GameSceneOptions content = Scene::GameScene::ReadAssets();
  ASSERT_GE(content.Levels.size(), 12u);
  float firstShortest = 100.0f;
  float lastShortest = 100.0f;
  bool groups = false;
  for (std::size_t i = 0; i < content.Levels.size(); ++i) {
    SCOPED_TRACE(content.Levels[i].Name);
    const auto shots = AllShots(content.Levels[i]);
    const bool bombs =
        std::any_of(shots.begin(), shots.end(), [](const Scene::ShotData* s) { return s->Bomb; });
    // The equality works both ways: levels 0 to 2 must hold no bomb, and each later level must
    // hold at least one, possibly inside a group.
    EXPECT_EQ(bombs, i >= 3) << "bombs come from the fourth level on";
    float shortest = 100.0f;
    for (const Scene::ShotData* shot : shots) {
      shortest = std::min(shortest, shot->TravelTime);
      EXPECT_LE(std::fabs(shot->Target.z), Scene::GoalHalfWidth - 0.3f) << "aimed inside the goal";
      EXPECT_LT(shot->Start.x, -10.0f) << "kicked from the -x side";
    }
    if (i == 0) {
      firstShortest = shortest;
      for (const Scene::ShotData* shot : shots) {
        EXPECT_GT(std::fabs(shot->Target.z), 2.0f) << "away from the standing goalkeeper";
      }
    }
    // Overwritten in each round, so after the loop it belongs to the last level, whose fastest
    // ball must be more than half a second quicker than that of the first.
    lastShortest = shortest;
    groups = groups || std::any_of(content.Levels[i].Shots.begin(), content.Levels[i].Shots.end(),
                                   [](const Scene::ShotData& s) { return !s.Group.empty(); });
    if (i > 0) {
      EXPECT_GE(shots.size(), AllShots(content.Levels[0]).size());
    }
  }
  EXPECT_TRUE(groups);
  EXPECT_LT(lastShortest, firstShortest - 0.5f);

  ASSERT_NE(content.Ambience, nullptr);
  EXPECT_GE(content.Ambience->AmbientCount(), 5);
  for (const Scene::LevelData& level : content.Levels) {
    EXPECT_NE(content.Ambience->GetAmbient(level.AmbianceTag), nullptr)
        << level.Name << " " << level.AmbianceTag;
  }
  std::set<std::string> effects;
  for (const Scene::ParticleModelData& model : content.Particles) {
    EXPECT_GT(model.Count, 0) << model.Name;
    effects.insert(model.Name);
  }
  for (const char* name :
       {"PlayerBump", "Spawn", "BallHit", "SoftHit", "ReachPos", "Stop", "Exp", "BallClean", "Contact"}) {
    EXPECT_TRUE(effects.contains(name)) << name;
  }
}

TEST_F(ContentTest, AMalformedLevelIsRefusedNamingTheFileThePathAndWhatWasExpected) {
  const std::filesystem::path assets = DataDir.Path() / "assets";
  std::filesystem::create_directories(assets / "levels");
  Engine::BuildSettings::Override("AssetsDirectory", assets.string());
  struct Case {
    std::string Text;
    std::string Path;
  };
  const std::vector<Case> cases = {
      {R"({"shots": [{"start": [0, 0, 0], "target": [0, 1, 0], "travelTime": "fast"}]})",
       "/shots/0/travelTime"},
      {R"({"shots": [{"start": [0, 0], "target": [0, 1, 0], "travelTime": 1}]})", "/shots/0/start"},
      {R"({"shots": [{"start": [0, 0, 0], "target": [0, 1, 0], "travelTime": 0}]})", "/shots/0/travelTime"},
      {R"({"shots": [{"start": [0, 0, 0], "target": [0, 1, 0], "travelTime": 1, "group": [{"bomb": 2}]}]})",
       "/shots/0/group/0"},
      {R"({"winStopCount": 2})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens it. Opening it also empties the file left by the case before.
    std::ofstream(assets / "levels" / "bad.json") << c.Text;
    try {
      Scene::LevelData::Read("bad");
      // Reached if Read throws nothing. The failure is recorded without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& error) {
      EXPECT_EQ(error.File(), "levels/bad.json");
      // A starts-with check, so an error deeper down also passes. The group member has a numeric
      // bomb and lacks its other keys, and whichever of these is reported first, the path begins
      // with /shots/0/group/0.
      EXPECT_EQ(error.Path().rfind(c.Path, 0), 0u) << error.what();
      const std::string& message = error.Message();
      EXPECT_TRUE(message.find("expected") != std::string::npos ||
                  message.find("missing key") != std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
