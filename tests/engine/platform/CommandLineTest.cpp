#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
  std::optional<int> Exit;
  std::string Err;
  Engine::RunnerOptions Options;
};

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
      EXPECT_EQ(parsed.Exit, std::nullopt) << c.Args[0] << " " << parsed.Err;
    } else {
      EXPECT_EQ(parsed.Exit, std::optional<int>(2)) << c.Args[0];
      EXPECT_NE(parsed.Err.find(c.Says), std::string::npos) << parsed.Err;
    }
  }
}

TEST(CommandLineTest, AScreenshotIsNamedAsThePngItIs) {
  const std::pair<std::string, bool> cases[] = {
      {"shot.png", true},      {"out/Shot.PNG", true}, {"x.jpg", false}, {"shot", false},
      {"shot.png.bmp", false}, {".png", false},        {"", false},
  };
  for (const auto& [file, accepted] : cases) {
    const Parsed parsed = ParseArgs({"--screenshot", file});
    if (accepted) {
      EXPECT_EQ(parsed.Exit, std::nullopt) << file << ": " << parsed.Err;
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

}  // namespace
