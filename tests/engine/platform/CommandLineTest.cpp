// The shared command line: what each flag sets, the ranges it accepts, how a bad one is reported, and
// --help.
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// Exit is empty when parsing succeeded and the program should go on; otherwise it holds the status
// to end with.
struct Parsed {
  std::optional<int> Exit;
  std::string Err;
  Engine::RunnerOptions Options;
};

// The argv entries point into args, which has to stay unchanged until Parse returns. The options
// are copied out because the command line is local to this function.
Parsed ParseArgs(const std::vector<std::string>& args) {
  Engine::CommandLine commandLine("tool", "test");
  std::vector<const char*> argv{"tool"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  Parsed parsed;
  parsed.Exit = commandLine.Parse(static_cast<int>(argv.size()), argv.data(), out, err);
  parsed.Err = err.str();
  parsed.Options = commandLine.Options();
  return parsed;
}

// The two upper limits agree: 604800 seconds at 60 frames a second are 36288000 frames. Both ends
// of the frame range are tried just inside and just outside. The value 18446744073709551616 is
// 2^64, too large for a 64-bit number, so its entry expects just the general wording and not the
// range.
TEST(CommandLineTest, RunLimitsOutsideASaneRangeAreRefusedWithStatusTwo) {
  struct Case {
    std::vector<std::string> Args;
    const char* Says;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--frames", "0"}, "--frames expects a whole number from 1 to 36288000, got '0'"},
      {{"--frames", "36288001"}, "--frames expects a whole number from 1 to 36288000"},
      {{"--frames=18446744073709551616"}, "--frames expects a whole number"},
      {{"--seconds", "0"}, "--seconds expects more than 0 and at most 604800 seconds, got '0'"},
      {{"--seconds", "1e30"}, "--seconds expects more than 0 and at most 604800 seconds, got '1e30'"},
      {{"--seconds", "-1"}, "--seconds expects a number of seconds"},
      {{"--seconds", "inf"}, "--seconds expects a number of seconds"},
      {{"--frames", "1"}, nullptr},
      {{"--frames", "36288000"}, nullptr},
      {{"--seconds", "0.001"}, nullptr},
      {{"--seconds", "604800"}, nullptr},
      {{"--seed", "0"}, nullptr},
  };
  for (const Case& c : cases) {
    const Parsed parsed = ParseArgs(c.Args);
    if (c.Says == nullptr) {
      // An empty status means accepted; the error text is printed to explain a surprise refusal.
      EXPECT_EQ(parsed.Exit, std::nullopt) << c.Args[0] << " " << parsed.Err;
    } else {
      EXPECT_EQ(parsed.Exit, std::optional<int>(2)) << c.Args[0];
      EXPECT_NE(parsed.Err.find(c.Says), std::string::npos) << parsed.Err;
    }
  }
}

// The last extension decides, in upper or lower case: "shot.png.bmp" is refused although it
// contains .png. A bare ".png" has no name in front and is refused too, as is an empty value.
TEST(CommandLineTest, AScreenshotIsNamedAsThePngItIs) {
  const std::pair<std::string, bool> cases[] = {
      {"shot.png", true},      {"out/Shot.PNG", true}, {"x.jpg", false}, {"shot", false},
      {"shot.png.bmp", false}, {".png", false},        {"", false},
  };
  for (const auto& [file, accepted] : cases) {
    const Parsed parsed = ParseArgs({"--screenshot", file});
    if (accepted) {
      EXPECT_EQ(parsed.Exit, std::nullopt) << file << ": " << parsed.Err;
      // The path is kept as typed, so "out/Shot.PNG" keeps its capitals.
      EXPECT_EQ(parsed.Options.Screenshot, std::optional<std::filesystem::path>(file));
    } else {
      EXPECT_EQ(parsed.Exit, std::optional<int>(2)) << file;
      EXPECT_NE(
          parsed.Err.find("--screenshot writes a PNG: the file name must end in .png, got '" + file + "'"),
          std::string::npos)
          << parsed.Err;
    }
  }
}

// Like Parsed, but with the normal output too, so that tests can tell which stream a text went to.
struct Outcome {
  std::optional<int> Status;
  std::string Out;
  std::string Err;
};

// Takes the command line from the caller, who can add flags before the call and read the options
// after it. args is a copy, so adding the program name does not change the caller's list.
Outcome Parse(CommandLine& commandLine, std::vector<std::string> args) {
  // Must come before the pointers are collected, since inserting at the front moves the strings.
  args.insert(args.begin(), "prog");
  std::vector<const char*> argv;
  for (const std::string& a : args) {
    argv.push_back(a.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = commandLine.Parse(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLineTest, EveryCommonOptionTakesItsValueSeparateOrAfterAnEqualsSign) {
  for (const bool inlineValues : {false, true}) {
    CommandLine commandLine("prog", "A test program.");
    // Adds one option in the form under test: "--frames=120" as a single argument, or "--frames"
    // and "120" as two.
    const auto option = [inlineValues](std::vector<std::string>& args, const std::string& name,
                                       const std::string& value) {
      if (inlineValues) {
        args.push_back(name + "=" + value);
      } else {
        args.push_back(name);
        args.push_back(value);
      }
    };
    std::vector<std::string> args{"--headless"};
    // Given twice on purpose; the second value, 120, must replace the first.
    option(args, "--frames", "1");
    option(args, "--frames", "120");
    option(args, "--seconds", "2.5");
    // The largest 64-bit unsigned value, 2^64 - 1. It would lose digits if it were parsed through
    // a double.
    option(args, "--seed", "18446744073709551615");
    option(args, "--data-dir", "/tmp/data");
    option(args, "--input", "in.json");
    option(args, "--record", "out.json");
    option(args, "--screenshot", "shot.png");
    const Outcome outcome = Parse(commandLine, args);
    const char* form = inlineValues ? "NAME=VALUE" : "NAME VALUE";
    ASSERT_EQ(outcome.Status, std::nullopt) << form << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out, "") << form;
    EXPECT_EQ(outcome.Err, "") << form;
    const RunnerOptions& o = commandLine.Options();
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Frames, 120u) << form << ": the last of a repeated option wins";
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.Seconds, 2.5);
    EXPECT_EQ(o.Seed, 18446744073709551615u);
    EXPECT_EQ(o.DataDir, std::filesystem::path("/tmp/data"));
    EXPECT_EQ(o.InputFile, std::filesystem::path("in.json"));
    EXPECT_EQ(o.RecordFile, std::filesystem::path("out.json"));
    EXPECT_EQ(o.Screenshot, std::filesystem::path("shot.png"));
  }
}

TEST(CommandLineTest, NoArgumentsLeaveEveryOptionUnset) {
  CommandLine commandLine("prog", "A test program.");
  const Outcome outcome = Parse(commandLine, {});
  EXPECT_EQ(outcome.Status, std::nullopt);
  const RunnerOptions& o = commandLine.Options();
  EXPECT_FALSE(o.Headless);
  // Each member tests true when it holds a value, even a zero, so the whole expression is false
  // just when all of them are empty.
  EXPECT_FALSE(o.Frames || o.Seconds || o.Seed || o.DataDir || o.InputFile || o.RecordFile || o.Screenshot);
}

TEST(CommandLineTest, ABadArgumentStopsWithStatusTwoTheReasonAndTheUsage) {
  struct Case {
    std::vector<std::string> Args;
    std::string Reason;
  };
  // Besides unknown names and missing values, the table covers text that a lenient number parser
  // would let through: "12x" with trailing letters, " 1" with a leading space, and "1e999", which
  // overflows a double. In the last entry the bad option comes before --help, so the error wins
  // and no help is shown.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"frames"}, "unknown option 'frames'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames"}, "--frames expects N"},
      {{"--headless", "--seed"}, "--seed expects N"},
      {{"--frames", "ten"}, "--frames expects a whole number, got 'ten'"},
      {{"--frames=-1"}, "--frames expects a whole number, got '-1'"},
      {{"--frames", "12x"}, "--frames expects a whole number, got '12x'"},
      {{"--frames="}, "--frames expects a whole number, got ''"},
      {{"--seed", "18446744073709551616"}, "--seed expects a whole number, got '18446744073709551616'"},
      {{"--seconds", "-1"}, "--seconds expects a number of seconds, got '-1'"},
      {{"--seconds", "inf"}, "--seconds expects a number of seconds, got 'inf'"},
      {{"--seconds", "nan"}, "--seconds expects a number of seconds, got 'nan'"},
      {{"--seconds", "1e999"}, "--seconds expects a number of seconds, got '1e999'"},
      {{"--seconds", " 1"}, "--seconds expects a number of seconds, got ' 1'"},
      {{"--data-dir="}, "--data-dir expects a directory"},
      {{"--record", ""}, "--record expects a file"},
      {{"--frames", "5", "--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    CommandLine commandLine("prog", "A test program.");
    const Outcome outcome = Parse(commandLine, c.Args);
    const std::string args = ::testing::PrintToString(c.Args);
    EXPECT_EQ(outcome.Status, 2) << args;
    // Usage errors belong on the error stream alone, which keeps the normal output free for
    // scripts to read.
    EXPECT_EQ(outcome.Out, "") << args;
    // Fixes the layout as well as the reason: program name, reason, an empty line, then the usage.
    // The comparison stops there, so the option list may grow without breaking this test.
    EXPECT_TRUE(outcome.Err.starts_with("prog: " + c.Reason + "\n\nusage: prog [options]\n")) << args << "\n"
                                                                                              << outcome.Err;
  }
}

TEST(CommandLineTest, AnExecutablesOwnFlagsAreParsedAndTheirRefusalsReportedAsUsageErrors) {
  CommandLine commandLine("prog", "A test program.");
  int verbose = 0;
  std::vector<std::string> levels;
  // The callbacks capture local variables by reference, so the command line must not parse again
  // once those are gone.
  commandLine.AddFlag("--verbose", "say more", [&] { ++verbose; });
  commandLine.AddOption("--level", "NAME", "start at a level", [&](std::string_view v) {
    if (v == "none") {
      // Thrown inside a callback, a UsageError has to come out of Parse as status 2 with the
      // program name in front, not as an exception.
      throw UsageError("--level: no level 'none'");
    }
    levels.emplace_back(v);
  });

  // The callback runs once per appearance, so two --verbose flags count to 2. Both ways of writing
  // a value reach the same callback, in the order given.
  const Outcome accepted = Parse(commandLine, {"--verbose", "--level", "cave", "--level=lake", "--verbose"});
  EXPECT_EQ(accepted.Status, std::nullopt) << accepted.Err;
  EXPECT_EQ(verbose, 2);
  EXPECT_EQ(levels, (std::vector<std::string>{"cave", "lake"}));

  const Outcome refused = Parse(commandLine, {"--level", "none"});
  EXPECT_EQ(refused.Status, 2);
  EXPECT_TRUE(refused.Err.starts_with("prog: --level: no level 'none'\n")) << refused.Err;
  // Still the two levels from the first parse, as the refusal is thrown before anything is added.
  EXPECT_EQ(levels.size(), 2u);
}

// Parsing runs from left to right and ends at the help flag. The valid --frames before it does no
// harm, the --verbose callback after it is not called, and the unknown --bogus is not reported.
// Help counts as success, so the status is 0 and the text goes to the normal output.
TEST(CommandLineTest, HelpPrintsEveryOptionAndStopsBeforeTheArgumentsAfterIt) {
  for (const char* help : {"--help", "-h"}) {
    CommandLine commandLine("prog", "A test program.");
    bool seen = false;
    commandLine.AddFlag("--verbose", "say more", [&] { seen = true; });
    const Outcome outcome = Parse(commandLine, {"--frames", "3", help, "--verbose", "--bogus"});
    EXPECT_EQ(outcome.Status, 0) << help;
    EXPECT_EQ(outcome.Err, "") << help;
    EXPECT_FALSE(seen) << help;
    EXPECT_TRUE(outcome.Out.starts_with("usage: prog [options]\nA test program.\n\noptions:\n"))
        << outcome.Out;
    // The list mixes the common options with --verbose, which this test added itself, so
    // registered flags must appear in the help as well.
    for (const char* line :
         {"--headless", "--frames N", "--seconds S", "--seed N", "--data-dir DIR", "--input FILE",
          "--record FILE", "--screenshot FILE.png", "--verbose", "--help"}) {
      // The two spaces in front and the one behind tie the match to an entry in the option column,
      // so a longer option that merely begins the same way does not count.
      EXPECT_NE(outcome.Out.find(std::string("  ") + line + " "), std::string::npos) << help << ": " << line;
    }
  }
}

}  // namespace
