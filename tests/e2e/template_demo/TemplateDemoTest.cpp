// Runs the template demo headless with scripted taps against a loopback event server and checks what it
// logs, stores and posts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

// Every match of `pattern`'s first group in `text`, in order.
std::vector<std::string> Captures(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  // The iterator refers to both the text and the regex without copying them, so the regex needs a
  // name that outlives the loop.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

// The taps can only be written once the red cube is known, so a test first reads it from an
// offline probe run and then starts the run it checks. Data directory and server last for one
// test, so posts from several runs in a test add up on the server.
class TemplateDemoTest : public ::testing::Test {
 protected:
  // Shared by the probe and the checked run: the cube index read from the first holds in the
  // second only while both use the same seed.
  static constexpr int Seed = 7;

  std::string Demo(const std::string& flags) const { return Demo(flags, DataDir); }
  std::string Demo(const std::string& flags, const TestSupport::TempDir& dataDir) const {
    // Session pings get a path of their own, so counting what arrived at /ev does not include
    // them.
    return std::string(TH_TEMPLATE_DEMO) + " --headless --seed " + std::to_string(Seed) + " --data-dir " +
           dataDir.Path().string() + " --set EventsUrlDevWw=" + Server.Url("/ev") +
           " --set EventsUrlDevCn=" + Server.Url("/ev") + " --set SessionUrlDev=" + Server.Url("/ping") +
           " " + flags;
  }

  // The red cube of each turn a run with these flags reached, from its log. The run is offline, in a data
  // directory of its own: it leaves neither posts nor a store behind.
  std::vector<int> RedCubes(const std::string& flags) {
    const TestSupport::TempDir probeDir;
    const TestSupport::ProgramRun run = TestSupport::RunProgram(Demo(flags + " --offline", probeDir));
    // An ASSERT cannot be used in a function that returns a value; after a failed run the caller's
    // check of the size or its at() stops the test.
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::vector<int> red;
    // One line is logged per turn, so the size of the result also tells how many turns the run
    // reached.
    for (const std::string& index : Captures(run.Output, R"(\[Demo\] red cube: (\d))")) {
      red.push_back(std::stoi(index));
    }
    return red;
  }

  static std::string TapGreens(int red) {
    std::string flags;
    // With red 2 this gives --tap-cube 0, 1, 3 and 4, in that order.
    for (int i = 0; i < 5; ++i) {
      if (i != red) {
        flags += " --tap-cube " + std::to_string(i);
      }
    }
    return flags;
  }

  // The level events the server received, with their payloads parsed: (type, payload).
  std::vector<std::pair<std::string, nlohmann::json>> LevelEvents() const {
    return TestSupport::PostedEvents(Server, "/ev", {"start_level", "end_level"});
  }

  nlohmann::json Stored() const { return Stored(DataDir); }
  static nlohmann::json Stored(const TestSupport::TempDir& dataDir) {
    const auto path = dataDir / "proto_demo_data.data";
    // A missing store and a store holding {} look the same here; a test that must tell them apart
    // checks for the file itself.
    return Engine::Files::Exists(path) ? nlohmann::json::parse(Engine::Files::ReadAll(path))
                                       : nlohmann::json::object();
  }

  TestSupport::TempDir DataDir;
  TestSupport::LoopbackServer Server;
};

TEST_F(TemplateDemoTest, TappingTheFourGreenCubesWinsAndTheWinWindowsCloseSavesTheLevel) {
  const std::vector<int> red = RedCubes("--frames 2");
  ASSERT_EQ(red.size(), 1u);
  struct Case {
    const char* Name;
    bool PressNext;
    nlohmann::json Stored;
  };
  const Case cases[] = {
      // The store is written only when the end window closes.
      {"win window left open", false, nlohmann::json::object()},
      {"win window closed", true, {{"Currency_demo_currency_value", 4}, {"Level_demo_level_level", 1}}},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case, so both start at level 0 and the second cannot read what
    // the first stored.
    const TestSupport::TempDir dir;
    // Both cases post to the same server, so each measures growth from its own starting count.
    const std::size_t postsBefore = Server.Received("/ev").size();
    const TestSupport::ProgramRun run = TestSupport::RunProgram(
        Demo(TapGreens(red[0]) + (c.PressNext ? " --press-next" : "") + " --seconds 6", dir));
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Captures(run.Output, R"(\[Demo\] green cube tapped: progression ([\d.]+))"),
              (std::vector<std::string>{"0.25", "0.5", "0.75", "1"}))
        << c.Name << run.Output;
    EXPECT_TRUE(Captures(run.Output, R"(\[Demo\] (red) cube tapped)").empty()) << c.Name;
    EXPECT_EQ(Stored(dir), c.Stored) << c.Name;
    EXPECT_GT(Server.Received("/ev").size(), postsBefore) << c.Name;
  }
  const auto events = LevelEvents();
  // Two runs with one start and one end each, received as start, end, start, end; the loop below
  // therefore steps by two.
  ASSERT_EQ(events.size(), 4u);
  for (std::size_t i = 0; i < events.size(); i += 2) {
    EXPECT_EQ(events[i].first, "start_level");
    EXPECT_EQ(events[i].second.at("app_key"), "prototype_template");
    EXPECT_EQ(events[i].second.at("levelId"), 0);
    EXPECT_EQ(events[i + 1].first, "end_level");
    EXPECT_EQ(events[i + 1].second.at("app_key"), "prototype_template");
    EXPECT_EQ(events[i + 1].second.at("win"), true);
    EXPECT_EQ(events[i + 1].second.at("levelId"), 0);
  }
}

TEST_F(TemplateDemoTest, TappingTheRedCubeFirstStartsAndLosesTheLevelInTheSameTap) {
  const std::vector<int> red = RedCubes("--frames 2");
  ASSERT_EQ(red.size(), 1u);
  const TestSupport::ProgramRun run =
      TestSupport::RunProgram(Demo("--tap-cube " + std::to_string(red[0]) + " --press-next --seconds 5"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  // The losing tap is also the first one, so the progression stands at one quarter.
  EXPECT_EQ(Captures(run.Output, R"(\[Demo\] red cube tapped: progression ([\d.]+))"),
            std::vector<std::string>{"0.25"});
  const auto events = LevelEvents();
  ASSERT_EQ(events.size(), 2u) << run.Output;
  EXPECT_EQ(events[0].first, "start_level");
  EXPECT_EQ(events[1].first, "end_level");
  EXPECT_EQ(events[1].second.at("win"), false);
  EXPECT_EQ(events[1].second.at("app_key"), "prototype_template");
  // The lose window's close wrote the store; losing earned nothing and kept the level.
  ASSERT_TRUE(Engine::Files::Exists(DataDir / "proto_demo_data.data"));
  // Compared only after the file is known to exist, since a missing one would give the same empty
  // object.
  EXPECT_EQ(Stored(), nlohmann::json::object());
}

TEST_F(TemplateDemoTest, WinningTwiceRaisesTheStoredLevelByTwo) {
  // at() throws when the probe found no cube, which fails the test instead of reading past the
  // end.
  const int first = RedCubes("--frames 2").at(0);
  const std::string firstTurn = TapGreens(first) + " --press-next";
  // The second turn's cube shows up only after the first turn is won and its window closed, so
  // this probe replays that turn.
  const std::vector<int> red = RedCubes(firstTurn + " --seconds 4");
  ASSERT_EQ(red.size(), 2u);
  // If the first cube differed between the probes, the taps prepared for turn one would be wrong.
  ASSERT_EQ(red[0], first);
  const TestSupport::ProgramRun run =
      TestSupport::RunProgram(Demo(firstTurn + TapGreens(red[1]) + " --seconds 9"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  // Each win earns 4 and raises the level by 1, so two wins leave 8 and 2.
  EXPECT_EQ(Stored(), (nlohmann::json{{"Currency_demo_currency_value", 8}, {"Level_demo_level_level", 2}}))
      << run.Output;
  std::vector<int> ended;
  for (const auto& [type, payload] : LevelEvents()) {
    if (type == "end_level" && payload.at("win") == true) {
      ended.push_back(payload.at("levelId"));
    }
  }
  // The event carries the level that was played, counted from 0, while the store already holds the
  // next one.
  EXPECT_EQ(ended, (std::vector<int>{0, 1}));
}

TEST_F(TemplateDemoTest, ABadCubeIndexIsRefused) {
  // One past the last of the five indices, one below the first, and a word that is no number.
  for (const std::string& bad : {std::string("5"), std::string("-1"), std::string("left")}) {
    const TestSupport::ProgramRun run = TestSupport::RunProgram(Demo("--tap-cube " + bad));
    EXPECT_EQ(run.Status, 2) << bad << run.Output;
    EXPECT_NE(run.Output.find("--tap-cube"), std::string::npos) << bad << run.Output;
  }
}

}  // namespace
