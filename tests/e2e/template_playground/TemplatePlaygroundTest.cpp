// Runs the template playground headless and checks its ambience flags and key switching.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

// The runs of one test share a data directory, which also holds the input timeline that the last
// test writes.
class TemplatePlaygroundTest : public ::testing::Test {
 protected:
  TestSupport::ProgramRun Run(const std::string& flags) const {
    return TestSupport::RunProgram(std::string(TH_PLAYGROUND) + " --data-dir " + DataDir.Path().string() +
                                   " " + flags);
  }

  // Lines of the output that report an activated ambience, in order.
  static std::vector<std::string> Activations(const std::string& output) {
    std::vector<std::string> tags;
    // The refusal message has "unknown" between the program name and "ambience", so it does not
    // match this mark and a refused run yields an empty list.
    const std::string mark = "template_playground: ambience ";
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
      const std::size_t begin = at + mark.size();
      // If the last line has no newline, find returns npos and the count becomes huge; substr then
      // cuts it to the end of the text.
      tags.push_back(output.substr(begin, output.find('\n', begin) - begin));
    }
    return tags;
  }

  TestSupport::TempDir DataDir;
};

TEST_F(TemplatePlaygroundTest, ListAmbiencesPrintsThePresetsTagsOneALine) {
  // The expected text is built from the preset file itself, so both the order and the spelling of
  // the tags must agree with it.
  const nlohmann::json preset = nlohmann::json::parse(Engine::Files::ReadAll(TH_PLAYGROUND_PRESET));
  std::string expected;
  for (const auto& ambience : preset.at("ambientMaterials")) {
    expected += ambience.at("tag").get<std::string>() + "\n";
  }
  // Keeps the comparison from passing on an empty or shortened preset.
  ASSERT_GE(preset.at("ambientMaterials").size(), 4u);

  const TestSupport::ProgramRun run = Run("--list-ambiences");

  EXPECT_EQ(run.Status, 0);
  // The whole output is compared, so a single extra log line would fail this test.
  EXPECT_EQ(run.Output, expected);
}

TEST_F(TemplatePlaygroundTest, AmbienceFlagsActivateAKnownTagAndRefuseOthers) {
  struct Case {
    std::string Flags;
    int Status;
    std::vector<std::string> Activated;
    std::string Message;
  };
  // Without the flag the run starts in Day. Tags are matched by exact case, so "night" is refused
  // just like the unknown "Dusk", with status 2 and no activation. The messages spell out the
  // known tags, so a change to the preset's tags must be repeated here.
  const Case cases[] = {
      {"--headless --frames 3 --ambience Night", 0, {"Night"}, ""},
      {"--headless --frames 3", 0, {"Day"}, ""},
      {"--headless --frames 3 --ambience Dusk",
       2,
       {},
       "template_playground: unknown ambience \"Dusk\" (known: Day, Sunset, Night, Candy)\n"},
      {"--headless --frames 3 --ambience night",
       2,
       {},
       "template_playground: unknown ambience \"night\" (known: Day, Sunset, Night, Candy)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flags);
    const TestSupport::ProgramRun run = Run(c.Flags);
    EXPECT_EQ(run.Status, c.Status) << run.Output;
    EXPECT_EQ(Activations(run.Output), c.Activated) << run.Output;
    // An empty Message means the output is left unchecked, as successful runs also print their
    // activation line.
    if (!c.Message.empty()) {
      EXPECT_EQ(run.Output, c.Message);
    }
  }
}

TEST_F(TemplatePlaygroundTest, TheDigitKeysAndTheButtonsOfAnInputTimelineSwitchAmbience) {
  // The digits count from one through Day, Sunset, Night, Candy, so 3, 2 and 4 select Night,
  // Sunset and Candy. The pointer press at (421, 135) then returns to Sunset. The last event falls
  // on frame 11, inside the 14 frames of the run.
  Engine::Files::WriteAtomic(DataDir / "keys.json", R"({"events": [
    {"frame": 2, "type": "key_down", "key": "3"}, {"frame": 3, "type": "key_up", "key": "3"},
    {"frame": 5, "type": "key_down", "key": "2"}, {"frame": 6, "type": "key_up", "key": "2"},
    {"frame": 8, "type": "key_down", "key": "4"}, {"frame": 9, "type": "key_up", "key": "4"},
    {"frame": 10, "type": "pointer_down", "x": 421, "y": 135}, {"frame": 11, "type": "pointer_up", "x": 421, "y": 135}]})");

  const TestSupport::ProgramRun run =
      Run("--headless --frames 14 --ambience Day --input " + (DataDir / "keys.json").string());

  EXPECT_EQ(run.Status, 0) << run.Output;
  // The leading Day comes from the --ambience flag, before any event in the timeline.
  EXPECT_EQ(Activations(run.Output), (std::vector<std::string>{"Day", "Night", "Sunset", "Candy", "Sunset"}))
      << run.Output;
}

}  // namespace
