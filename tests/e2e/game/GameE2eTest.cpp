// Runs the game headless against a loopback server and checks what it prints, saves and posts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/BuildSettings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// The shared runner under the names the tests below use.

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string: a text comparison then fails, and parsing
  // it as JSON throws.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The summary line a headless run prints at its end, and the real level it names.
struct Summary {
  std::string Line;
  int RealLevel = -1;
};

// An empty line when the output has none.
Summary SummaryOf(const std::string& output) {
  std::smatch found;
  if (!std::regex_search(output, found,
                         std::regex(R"(tarn_hollow: levels won \d+, levels lost \d+, real level (\d+)\n)"))) {
    return {};
  }
  return {found.str(), std::stoi(found[1])};
}

class GameE2eTest : public ::testing::Test {
 protected:
  TestSupport::ProgramRun Game(const std::string& flags) {
    return TestSupport::RunProgram(std::string(TH_GAME_EXECUTABLE) + " --headless --data-dir " +
                                   DataDir.Path().string() + " --set EventsUrlDevWw=" + Server.Url("/ev") +
                                   " --set EventsUrlDevCn=" + Server.Url("/ev") +
                                   " --set SessionUrlDev=" + Server.Url("/ping") + " " + flags);
  }
  // The payloads of the posted events of `type`, in order.
  std::vector<nlohmann::json> Posted(const std::string& type) const {
    std::vector<nlohmann::json> payloads;
    for (const auto& [posted, payload] : TestSupport::PostedEvents(Server, "/ev", {type})) {
      payloads.push_back(payload);
    }
    return payloads;
  }
  // Each "end_level" follows a "start_level" of its level; its level time is the game time between the two
  // (the app time of both, within a frame) and the played total grows by that. Returns the ends.
  std::vector<nlohmann::json> CheckLevelTimes() const {
    std::vector<nlohmann::json> ends;
    std::optional<nlohmann::json> start;
    float played = 0.0f;
    for (const auto& [type, payload] :
         TestSupport::PostedEvents(Server, "/ev", {"start_level", "end_level"})) {
      if (type == "start_level") {
        EXPECT_FALSE(start) << "a second start before the end: " << payload;
        EXPECT_NEAR(payload.at("total_played_time").get<float>(), played, 1e-3f);
        start = payload;
      } else if (type == "end_level") {
        EXPECT_TRUE(start) << "an end without a start: " << payload;
        if (!start) {
          continue;
        }
        const float level = payload.at("level_time");
        const float app =
            payload.at("total_app_time").get<float>() - start->at("total_app_time").get<float>();
        EXPECT_EQ(payload.at("levelId"), start->at("levelId"));
        EXPECT_GT(level, 1.0f) << payload;
        // The sums add the same frame times, each rounding in its own 32-bit float.
        EXPECT_NEAR(level, app, 1.0f / 60.0f + payload.at("total_app_time").get<float>() * 1e-4f) << payload;
        EXPECT_NEAR(payload.at("total_played_time").get<float>(), played + level, (played + level) * 1e-4f)
            << payload;
        played = payload.at("total_played_time");
        ends.push_back(payload);
        start.reset();
      }
    }
    return ends;
  }

  TestSupport::TempDir DataDir;
  TestSupport::LoopbackServer Server;
};

TEST_F(GameE2eTest, OneStartDragAndNothingMoreLosesTheFirstLevelAndSavesNothing) {
  // The drag the tutorial waits for, back where it began before the release: a zero-strength throw.
  const std::filesystem::path input = DataDir.Path() / "start.json";
  std::ofstream(input) << R"({"events": [{"frame": 30, "type": "pointer_down", "x": 270, "y": 400},)"
                          R"( {"frame": 32, "type": "pointer_move", "x": 270, "y": 470},)"
                          R"( {"frame": 34, "type": "pointer_move", "x": 270, "y": 400},)"
                          R"( {"frame": 36, "type": "pointer_up", "x": 270, "y": 400}]})";
  const TestSupport::ProgramRun run = Game("--seconds 40 --input " + input.string());
  ASSERT_EQ(run.Status, 0) << run.Output;
  const auto ends = CheckLevelTimes();
  ASSERT_FALSE(ends.empty()) << run.Output;
  EXPECT_EQ(ends.size(), Posted("end_level").size());
  EXPECT_EQ(ends[0].at("levelId"), 0);
  EXPECT_EQ(ends[0].at("win"), false);
  for (const auto& end : ends) {
    EXPECT_EQ(end.at("win"), false);
  }
  EXPECT_EQ(ReadFile(DataDir.Path() / "Save.data"), "{\"Level\":0}");
  EXPECT_THAT(run.Output, HasSubstr("tarn_hollow: levels won 0, levels lost "));
}

TEST_F(GameE2eTest, TheBuiltInPlayerWinsLevelsInTurn) {
  const TestSupport::ProgramRun run = Game("--autoplay --seconds 120");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const nlohmann::json save = nlohmann::json::parse(ReadFile(DataDir.Path() / "Save.data"));
  EXPECT_GE(save.at("Level").get<int>(), 3) << run.Output;
  const auto ends = CheckLevelTimes();
  EXPECT_EQ(ends.size(), Posted("end_level").size());
  int expected = 0;
  for (const auto& end : ends) {
    if (end.at("win") == true) {
      EXPECT_EQ(end.at("levelId"), expected);
      ++expected;
    }
    EXPECT_EQ(end.at("app_key"), "tarn_hollow");
  }
  EXPECT_GE(expected, 3);
  EXPECT_EQ(expected, save.at("Level").get<int>());
  const auto pings = Server.Received("/ping");
  ASSERT_GE(pings.size(), 10u);
  for (const auto& ping : pings) {
    EXPECT_EQ(ping.Header("X-Server-App-Key"), Engine::BuildSettings::Get("XAppID"));
  }
  EXPECT_THAT(run.Output,
              HasSubstr("tarn_hollow: levels won " + std::to_string(expected) + ", levels lost "));
  EXPECT_THAT(run.Output, HasSubstr(", real level " + std::to_string(expected) + "\n"));
}

TEST_F(GameE2eTest, TheBuiltInPlayerGetsPastEveryAuthoredLevelAndWinsMostLevels) {
  // Seeds under which it once stayed stuck on one level: a group arriving all at once across the goal,
  // and turning back mid-dive between two balls arriving together.
  for (const int seed : {1, 4}) {
    SCOPED_TRACE(seed);
    // A directory for each seed, so the progress saved under seed 1 does not carry over to seed 4.
    TestSupport::TempDir dir;
    // Started without Game, since an offline run needs no server addresses; the result is read
    // from the printed summary instead of from posts.
    const TestSupport::ProgramRun run = TestSupport::RunProgram(
        std::string(TH_GAME_EXECUTABLE) + " --headless --offline --data-dir " + dir.Path().string() +
        " --autoplay --seconds 600 --seed " + std::to_string(seed));
    ASSERT_EQ(run.Status, 0) << run.Output;
    // The matches point into run.Output, which must stay alive and unchanged while they are read.
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(run.Output, summary,
                                  std::regex(R"(levels won (\d+), levels lost (\d+), real level (\d+))")))
        << run.Output;
    const int won = std::stoi(summary[1]);
    const int lost = std::stoi(summary[2]);
    EXPECT_GE(std::stoi(summary[3]), 12);
    // At least four wins for each loss: 12 won allows 3 lost, while 4 lost needs 16 won.
    EXPECT_GE(won, 4 * lost);
  }
}

TEST_F(GameE2eTest, ASettingValueOfTheWrongKindIsRefusedNamingTheSettingAndWhatItTakes) {
  const std::pair<std::string, std::string> cases[] = {
      {"DevelopmentBuild=maybe",
       "--set DevelopmentBuild expects a flag (ON, OFF, true, false, yes, no, 1 or 0), got 'maybe'"},
      {"AndroidApiLevel=high", "--set AndroidApiLevel expects a whole number, got 'high'"},
      {"EventsUrlDevWw=127.0.0.1:8787/ev", "--set EventsUrlDevWw expects an http:// or https:// URL"},
      {"NoSuchSetting=1", "unknown build setting 'NoSuchSetting'; known settings: DevelopmentBuild, "},
  };
  for (const auto& [assignment, says] : cases) {
    const TestSupport::ProgramRun run = Game("--frames 1 --set " + assignment);
    EXPECT_EQ(run.Status, 2) << assignment << ": " << run.Output;
    EXPECT_THAT(run.Output, HasSubstr(says)) << assignment;
    // Refused before the run: nothing of the game was saved.
    EXPECT_FALSE(std::filesystem::exists(DataDir.Path() / "Save.data")) << assignment;
  }
}

TEST_F(GameE2eTest, AHeadlessRunWithoutALimitStopsAfterSixtySecondsAndHelpSaysSo) {
  const std::string game = std::string(TH_GAME_EXECUTABLE) + " --headless --offline --autoplay --data-dir ";
  TestSupport::TempDir other;
  // A guard only: a run that never ends is killed and fails here rather than holding the tests up.
  const TestSupport::ProgramRun unlimited =
      TestSupport::RunProgram("timeout -s KILL 300 " + game + DataDir.Path().string());
  const TestSupport::ProgramRun sixty = TestSupport::RunProgram(game + other.Path().string() + " --seconds 60");
  ASSERT_EQ(unlimited.Status, 0) << unlimited.Output;
  ASSERT_EQ(sixty.Status, 0) << sixty.Output;
  const Summary unlimitedSummary = SummaryOf(unlimited.Output);
  ASSERT_FALSE(unlimitedSummary.Line.empty()) << unlimited.Output;
  EXPECT_EQ(unlimitedSummary.Line, SummaryOf(sixty.Output).Line);
  EXPECT_GE(unlimitedSummary.RealLevel, 2) << "a default run should hold a few levels";
  EXPECT_THAT(TestSupport::RunProgram(std::string(TH_GAME_EXECUTABLE) + " --help").Output,
              HasSubstr("A headless run stops after 60 s of its clock unless --frames, --seconds or a replayed "
                        "recording says otherwise."));
}

TEST_F(GameE2eTest, SigintAndSigtermEndAHeadlessRunWithItsSummaryAndTheShellsStatus) {
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    SCOPED_TRACE(signal);
    TestSupport::TempDir dir;
    // Ten hours of game time: far longer than the test waits for, so only the signal ends it.
    TestSupport::StartedProgram game({TH_GAME_EXECUTABLE, "--headless", "--offline", "--autoplay", "--data-dir",
                                      dir.Path().string(), "--seconds", "36000"});
    ASSERT_TRUE(game.Started());
    // Once a level has ended, the run is well inside its frame loop.
    ASSERT_TRUE(game.WaitFor("end_level")) << game.Finish().Output;
    game.Signal(signal);
    const TestSupport::ProgramRun run = game.Finish();
    EXPECT_EQ(run.Status, status) << run.Output;
    EXPECT_FALSE(SummaryOf(run.Output).Line.empty()) << run.Output;
    // The save store kept what the quit left: the level reached is on disk.
    EXPECT_THAT(ReadFile(dir.Path() / "Save.data"), HasSubstr("\"Level\":"));
  }
}

TEST_F(GameE2eTest, ARecordingReplaysToTheSameLevelsFromAScreenOfAnotherSize) {
  // A headless recording, rewritten as the default window would have recorded the same run (its screen
  // half as wide and high), replays headless to the same end: the taps land where they did, NEXT included.
  const std::string game = std::string(TH_GAME_EXECUTABLE) + " --headless --offline --data-dir ";
  TestSupport::TempDir recorded;
  TestSupport::TempDir replayed;
  const std::filesystem::path recording = recorded.Path() / "recording.json";
  const TestSupport::ProgramRun original =
      TestSupport::RunProgram(game + recorded.Path().string() + " --autoplay --seconds 45 --record " +
                              recording.string());
  ASSERT_EQ(original.Status, 0) << original.Output;
  nlohmann::json timeline = nlohmann::json::parse(ReadFile(recording));
  ASSERT_EQ(timeline.at("screen"), nlohmann::json::parse(R"({"width": 1080, "height": 1920})"));
  timeline["screen"] = {{"width", 540}, {"height", 960}};
  int placed = 0;
  for (auto& event : timeline.at("events")) {
    if (event.contains("x")) {
      event["x"] = event.at("x").get<double>() / 2;
      event["y"] = event.at("y").get<double>() / 2;
      ++placed;
    }
  }
  ASSERT_GT(placed, 0);
  const std::filesystem::path halved = replayed.Path() / "halved.json";
  std::ofstream(halved) << timeline.dump();
  const TestSupport::ProgramRun replay =
      TestSupport::RunProgram(game + replayed.Path().string() + " --input " + halved.string());
  ASSERT_EQ(replay.Status, 0) << replay.Output;
  const Summary originalSummary = SummaryOf(original.Output);
  ASSERT_FALSE(originalSummary.Line.empty()) << original.Output;
  EXPECT_GE(originalSummary.RealLevel, 2);
  EXPECT_EQ(SummaryOf(replay.Output).Line, originalSummary.Line);
  EXPECT_EQ(ReadFile(replayed.Path() / "Save.data"), ReadFile(recorded.Path() / "Save.data"));
}

TEST_F(GameE2eTest, UnknownFlagsAndBadSettingsAreRefused) {
  // In turn: a flag the game does not know, a setting with an unknown name, and a setting without
  // an equals sign.
  for (const std::string flags : {"--nonsense", "--set NoSuchSetting=1", "--set Malformed"}) {
    const TestSupport::ProgramRun run = Game(flags);
    EXPECT_EQ(run.Status, 2) << flags << "\n" << run.Output;
  }
}

}  // namespace
