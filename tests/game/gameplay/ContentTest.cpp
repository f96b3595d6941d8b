#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/BuildSettings.h"
#include "engine/serialization/DataError.h"
#include "game/scene/GamePrefabs.h"
#include "game/scene/GameScene.h"
#include "template/ambience/AmbientPreset.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts;

class ContentTest : public TestSupport::EngineTest {};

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
    std::ofstream(assets / "levels" / "bad.json") << c.Text;
    try {
      Scene::LevelData::Read("bad");
      ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& error) {
      EXPECT_EQ(error.File(), "levels/bad.json");
      EXPECT_EQ(error.Path().rfind(c.Path, 0), 0u) << error.what();
      const std::string& message = error.Message();
      EXPECT_TRUE(message.find("expected") != std::string::npos ||
                  message.find("missing key") != std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
