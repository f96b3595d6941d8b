// The game started headless on a prepared data directory whose save holds a level of another form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test writes a text into Save.data in its own temporary directory, runs the game headless on
// it and looks at the log, the level in the summary line and the file left behind. Game has to
// come before Save, because the run may rewrite the very file that Save reads.
class SavedLevelE2eTest : public ::testing::Test {
 protected:
  TestSupport::ProgramRun Game(const std::string& save, const std::string& flags) {
    // The temporary stream closes at the end of this statement, so the save is on disk before the
    // program starts.
    std::ofstream(DataDir.Path() / "Save.data") << save;
    return TestSupport::RunProgram(std::string(TH_GAME_EXECUTABLE) + " --headless --offline --data-dir " +
                                   DataDir.Path().string() + " " + flags);
  }
  std::string Save() const {
    std::ifstream in(DataDir.Path() / "Save.data");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The real level the run's summary line reports, or -1.
  static int RealLevel(const std::string& output) {
    std::smatch summary;
    // The digits must follow directly, so a negative level in the summary also ends up as -1.
    return std::regex_search(output, summary, std::regex(R"(, real level (\d+)\n)")) ? std::stoi(summary[1])
                                                                                     : -1;
  }

  TestSupport::TempDir DataDir;
};

TEST_F(SavedLevelE2eTest, ANegativeLevelStartsLevelZeroRepairsTheSaveAndThePlayGoesOn) {
  const TestSupport::ProgramRun run = Game(R"({"Level":-1})", "--autoplay --seconds 60");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("[Error] [ZNV][Level] Key \"Level\" holds -1, which is no level (a whole "
                                    "number from 0 to 2147483647): starting at level 0, saved as 0"));
  EXPECT_THAT(run.Output, Not(HasSubstr("range_check")));
  const int reached = RealLevel(run.Output);
  EXPECT_GE(reached, 1) << run.Output;
  // The level reached is not fixed, but the file must agree with the summary: reaching 2 requires
  // exactly {"Level":2}.
  EXPECT_EQ(Save(), "{\"Level\":" + std::to_string(reached) + "}");
}

TEST_F(SavedLevelE2eTest, ALevelPastTheIntRangeStartsLevelZero) {
  // One more than the largest 32-bit int; without --autoplay the level stays at 0.
  const TestSupport::ProgramRun run = Game(R"({"Level":2147483648})", "--seconds 2");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("Key \"Level\" holds 2147483648, which is no level"));
  EXPECT_EQ(RealLevel(run.Output), 0) << run.Output;
  EXPECT_EQ(Save(), R"({"Level":0})");
}

TEST_F(SavedLevelE2eTest, ALevelWrittenAsAFloatIsThatLevel) {
  const TestSupport::ProgramRun run = Game(R"({"Level":4.0})", "--seconds 2");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, Not(HasSubstr("[Error] [ZNV]")));
  EXPECT_EQ(RealLevel(run.Output), 4) << run.Output;
  // An accepted level keeps its spelling: 4.0 is not rewritten as 4.
  EXPECT_EQ(Save(), R"({"Level":4.0})");
}

}  // namespace
