/*
 * Checks which level, title, ambience and save text result from a start-up, a win or a loss.
 * Save.data and the scene options have to be prepared before Start, because the first step reads
 * them and makes the first level. WatchTemplates comes after Start, since it wraps the templates
 * of the built scene, and from then on records each build next to the save text of that moment.
 * EndAndContinue ends the level and clicks on to the next one, so a test can play many rounds
 * without any ball flying.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Prefab.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/GameRunState.h"
#include "game/managers/UIManager.h"
#include "game/ui/BallProgressBar.h"
#include "game/ui/NextLevelButton.h"
#include "template/ambience/AmbientPreset.h"
#include "template/ui/LevelWindow.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

// Returns the whole text, so callers compare the save byte for byte. A file that does not exist
// reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelFlowTest : public GameSceneTest {
 protected:
  std::filesystem::path SavePath() const { return DataDir.Path() / "Save.data"; }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // Start reads it. Any earlier content is replaced.
  void WriteSave(const std::string& text) { std::ofstream(SavePath()) << text; }

  // Five one-ball levels named L0..L4; each template notes the save file's text when it is built.
  std::vector<Scene::LevelData> FiveLevels() {
    std::vector<Scene::LevelData> levels;
    for (int i = 0; i < 5; ++i) {
      levels.push_back(Level(fmt::format("L{}", i), {Shot(0.0f)}));
    }
    return levels;
  }
  // Five ambiences with fog colours 0.1, 0.2, .. 0.5 red.
  void FiveAmbiences() {
    // Each ambience gets its own red, so the current fog tells which one is in use: index 2, for
    // instance, gives 0.1 * 3 = 0.3.
    auto presets = std::make_shared<ZNV::PrototypeTemplate::AmbientPreset>();
    for (int i = 0; i < 5; ++i) {
      auto& ambience = presets->AddAmbient();
      ambience.Tag = fmt::format("A{}", i);
      ambience.UseFogColor = true;
      ambience.SetFogColor(Engine::Color(0.1f * static_cast<float>(i + 1), 0.0f, 0.0f));
    }
    // Only a later Build reads the options, so this must be called before Start.
    Options.Ambience = presets;
  }
  // Wraps every level template so that building it records its name and the save file at that moment.
  void WatchTemplates() {
    for (Engine::Prefab& prefab : Levels().Levels) {
      // A copy, not a reference: the list entry is overwritten on the next line, and a wrapper
      // that referred to it would call itself without end.
      const Engine::Prefab inner = prefab;
      prefab = Engine::Prefab(inner.Name(), [this, inner]() -> Engine::GameObject& {
        // Both records are made before the real template runs, so they show the save as it was
        // before the new level existed.
        Built.push_back(inner.Name());
        SaveWhenBuilt.push_back(ReadFile(SavePath()));
        return Engine::Instantiate(inner);
      });
    }
  }
  void EndAndContinue(bool win) {
    CurrentLevel().End(win, win ? 2.5f : 2.0f);
    // The click goes to the win window's button after a loss as well; there it rebuilds the lost
    // level. Nothing waits for the delay passed to End.
    Managers::GameGraph::UIManager()
        .WinWindow->GetGameObject()
        .GetComponent<UI::NextLevelButton>()
        ->OnClick();
  }

  // Filled in step with SaveWhenBuilt: the same index in both lists belongs to the same build.
  std::vector<std::string> Built;
  std::vector<std::string> SaveWhenBuilt;
};

TEST_F(LevelFlowTest, AFirstRunWritesTheLevelKeyBeforeTheFirstLevelAndStartsLevelZero) {
  Start(FiveLevels());
  EXPECT_EQ(ReadFile(SavePath()), "{\"Level\":0}");
  ASSERT_TRUE(Levels().LevelObject);
  EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), "Level L0");
  // The title counts from one while the stored index counts from zero.
  EXPECT_EQ(Levels().LevelName(), "Level 1");
  EXPECT_EQ(Levels().Level(), 0);
  EXPECT_TRUE(Managers::GameGraph::InitDone());
  EXPECT_EQ(ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator().GetStatus(),
            ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus::Ready);
  // The pools were filled before the level was made.
  EXPECT_EQ(Managers::GameGraph::ParticlesManager().Pool("Stop").size(), 2u);
  WaitForSetup();
  EXPECT_EQ(CurrentLevel().AllBalls().size(), 1u);
}

TEST_F(LevelFlowTest, TheFirstLevelIsMadeAfterTheManagersAndBeforeTheCoordinatorStarts) {
  Options.Levels = FiveLevels();
  Options.Particles = {{"Stop", 2}};
  // Built by hand instead of through Start, which would also run the first step; the template must
  // be swapped before that step makes the level.
  Scene::GameScene::Build(Options);
  // A snapshot taken at the moment the first level is made, compared after the step with what the
  // finished start-up shows.
  struct AtFirstLevel {
    std::size_t Pool = 0;
    std::size_t LoadListeners = 0;
    bool LevelWindowBound = false;
    ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus Coordinator{};
    std::string Save;
  } seen;
  Engine::Prefab& first = Levels().Levels[0];
  // Copied before the entry is replaced, so that the wrapper can still build the real level.
  const Engine::Prefab inner = first;
  first = Engine::Prefab(inner.Name(), [&, inner]() -> Engine::GameObject& {
    seen.Pool = Managers::GameGraph::ParticlesManager().Pool("Stop").size();
    seen.LoadListeners = Essentials::GameEvent<Essentials::OnLoad<Gameplay::Level>>::ListenerCount();
    seen.LevelWindowBound =
        Managers::GameGraph::UIManager().levelWindow->OnDecountEnded().ListenerCount() == 1;
    seen.Coordinator = ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator().GetStatus();
    seen.Save = ReadFile(SavePath());
    return Engine::Instantiate(inner);
  });
  Step();
  EXPECT_EQ(seen.Save, "{\"Level\":0}");
  EXPECT_EQ(seen.Pool, 2u);
  EXPECT_EQ(seen.LoadListeners, 1u);
  EXPECT_TRUE(seen.LevelWindowBound);
  // Idle while the level was being made and Ready after the step: the coordinator started in
  // between.
  EXPECT_EQ(seen.Coordinator, ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus::Idle);
  EXPECT_EQ(ZNV::PrototypeTemplate::TemplateGraph::GameCoordinator().GetStatus(),
            ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus::Ready);
  // A second start-up in the same run changes nothing.
  const Gameplay::Level* level = Levels().LevelObject.Get();
  Managers::GameGraph::Init();
  // The same address means that the level was kept, not rebuilt from the same template.
  EXPECT_EQ(Levels().LevelObject.Get(), level);
}

TEST_F(LevelFlowTest, ASaveThatHoldsTheLevelIsNotRewrittenAtStartUp) {
  // The extra key would expose a start-up that rewrites the file with nothing but the level.
  WriteSave("{\"Level\":2,\"Other\":true}");
  Start(FiveLevels());
  EXPECT_EQ(ReadFile(SavePath()), "{\"Level\":2,\"Other\":true}");
  EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), "Level L2");
}

TEST_F(LevelFlowTest, PastTheLastAuthoredLevelLevelsAndAmbiencesAreRandomAndTheSaveComesFirst) {
  WriteSave("{\"Level\":4}");
  FiveAmbiences();
  Start(FiveLevels());
  EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), "Level L4");
  EXPECT_EQ(Levels().LevelName(), "Level 5");
  // Wrapped only now, so the L4 that Start made is not recorded and the win below accounts for the
  // single entry in Built.
  WatchTemplates();
  WaitForSetup();

  EndAndContinue(true);
  ASSERT_EQ(Built.size(), 1u);
  // The new index is already in the file when the template runs, so the save is written before the
  // level is built.
  EXPECT_EQ(SaveWhenBuilt[0], "{\"Level\":5}");
  EXPECT_EQ(Levels().RealLevel(), 5);
  EXPECT_EQ(Levels().LevelName(), "Level 6");
  EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), fmt::format("Level {}", Built[0]));
  const float red = Engine::RenderSettings::FogColor().r;
  // The five reds are whole tenths, so ten times the fog's red must be a whole number; 0.3 gives
  // 3. The next check rules out zero, which would pass as well.
  EXPECT_NEAR(red * 10.0f, std::round(red * 10.0f), 1e-4f) << red;
  EXPECT_GE(red, 0.1f - 1e-6f);

  // Past the last level every new level is drawn afresh.
  std::set<std::string> drawn(Built.begin(), Built.end());
  for (int i = 0; i < 12; ++i) {
    WaitForSetup();
    EndAndContinue(true);
  }
  drawn.insert(Built.begin(), Built.end());
  // Thirteen levels were built by now, so more than two different names show that the draw is
  // repeated for each level.
  EXPECT_GT(drawn.size(), 2u);
  // One win before the loop and twelve inside it take index 4 to 17, which the title shows as 18.
  EXPECT_EQ(Levels().LevelName(), "Level 18");
  EXPECT_EQ(ReadFile(SavePath()), "{\"Level\":17}");
}

TEST_F(LevelFlowTest, AReplayAfterALossRebuildsTheSameRandomTemplateAndWritesNothing) {
  WriteSave("{\"Level\":7}");
  FiveAmbiences();
  Start(FiveLevels());
  const std::string played = Levels().LevelObject->GetGameObject().Name();
  const std::string title = Levels().LevelName();
  EXPECT_EQ(title, "Level 8");
  const Engine::Color fog = Engine::RenderSettings::FogColor();
  WatchTemplates();
  for (int i = 0; i < 4; ++i) {
    WaitForSetup();
    // With the file gone, any write during the loss or the replay would bring it back and be
    // noticed.
    std::filesystem::remove(SavePath());
    EndAndContinue(false);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Index 7 lies past the five templates, so this level was drawn at random. A fresh, even draw
    // on each replay would match four times in a row only about once in 625 runs.
    EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), played);
    EXPECT_EQ(Levels().LevelName(), title);
    EXPECT_EQ(Engine::RenderSettings::FogColor(), fog);
    EXPECT_EQ(Levels().LevelReport->LevelId, 7);
    EXPECT_EQ(Levels().LevelReport->Result, ZNV::PrototypeTemplate::GameResultState::Lose);
  }
  EXPECT_EQ(Built.size(), 4u);
}

TEST_F(LevelFlowTest, ALostFirstLevelReportsLevelZeroScoreZeroAndLose) {
  Start(FiveLevels());
  WaitForSetup();
  // Ended without the click, so that the report and the lose window are seen before a replay
  // starts.
  CurrentLevel().End(false, 2.0f);
  const auto& report = *Levels().LevelReport;
  EXPECT_EQ(report.LevelId, 0);
  EXPECT_EQ(report.Score, 0.0f);
  EXPECT_EQ(report.Result, ZNV::PrototypeTemplate::GameResultState::Lose);
  EXPECT_FALSE(Managers::GameGraph::UIManager().WinWindow->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Managers::GameGraph::UIManager().LoseWindow->GetGameObject().ActiveSelf());
}

// One saved text and what the start-up must make of it. Error is matched as a part of the line, so
// it need not hold the file's path.
struct SavedLevelCase {
  const char* Save;
  const char* Played;    // the level template played first
  const char* SaveThen;  // the save file after the start-up
  const char* Error;     // part of the one error line, or nullptr for none
};

// Found by the test framework through the argument's namespace, so it must stay beside the struct;
// a failing case then prints its save text.
void PrintTo(const SavedLevelCase& c, std::ostream* out) {
  *out << c.Save;
}

// Adds the parameter to the existing fixture, so these cases share its helpers.
class SavedLevelFlowTest : public LevelFlowTest, public ::testing::WithParamInterface<SavedLevelCase> {};

// Covers both sides: values that cannot be a level fall back to zero with one logged error, while
// readable ones are played and their file is left as it was.
TEST_P(SavedLevelFlowTest, AValueThatIsNoLevelStartsLevelZeroAndIsSavedAsZero) {
  const SavedLevelCase& c = GetParam();
  WriteSave(c.Save);
  Start(FiveLevels());
  // A bad save must not keep the start-up from finishing.
  ASSERT_TRUE(Managers::GameGraph::InitDone());
  ASSERT_TRUE(Levels().LevelObject);
  EXPECT_EQ(Levels().LevelObject->GetGameObject().Name(), c.Played);
  EXPECT_EQ(ReadFile(SavePath()), c.SaveThen);
  const auto errors = Log.Lines(Engine::LogType::Error);
  if (c.Error == nullptr) {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
  }
}

// 2147483648 is one above the largest signed 32-bit value, and -9223372036854775809 one below the
// smallest 64-bit one. 4.0 and "3" still name a whole level, while 2.5 and "four" do not. 1e400 is
// beyond what a double can hold; only its own key is replaced and "Other" survives.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavedLevelFlowTest,
    ::testing::Values(SavedLevelCase{R"({"Level":-1})", "Level L0", R"({"Level":0})",
                                     R"(Key "Level" holds -1, which is no level)"},
                      SavedLevelCase{R"({"Level":2147483648})", "Level L0", R"({"Level":0})",
                                     "holds 2147483648, which is no"},
                      SavedLevelCase{R"({"Level":-9223372036854775809})", "Level L0", R"({"Level":0})",
                                     "which is no level"},
                      SavedLevelCase{R"({"Level":"four"})", "Level L0", R"({"Level":0})",
                                     R"(holds "four", which is no level)"},
                      SavedLevelCase{R"({"Level":2.5})", "Level L0", R"({"Level":0})",
                                     "holds 2.5, which is no level"},
                      // As the store writes a float: read as it is, not rewritten.
                      SavedLevelCase{R"({"Level":4.0})", "Level L4", R"({"Level":4.0})", nullptr},
                      SavedLevelCase{R"({"Level":"3"})", "Level L3", R"({"Level":"3"})", nullptr},
                      // A value that cannot be read at all is absent, as on a first run; the other keys stay.
                      SavedLevelCase{R"({"Level":1e400,"Other":1})", "Level L0", R"({"Level":0,"Other":1})",
                                     R"(Key "Level" of )"}));

}  // namespace
}  // namespace GameTests
