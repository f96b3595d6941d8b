// Runner against the window runner's module: a headless run maps neither SDL2 nor OpenGL nor the module
// (nor libcurl, as it makes no transfer), a windowed one loads the first three. Each check runs in a process
// of its own (two CTest entries), since what a windowed run loads may stay mapped after it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/Runner.h"
#include "tests/support/TempDir.h"

namespace {

struct Mapped {
  bool Sdl = false;
  bool Gl = false;
  bool Module = false;
  bool Curl = false;
};

Mapped MappedNow() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  const std::string all = text.str();
  return {all.find("/libSDL2") != std::string::npos,
          all.find("/libGL") != std::string::npos || all.find("/libOpenGL") != std::string::npos,
          all.find(Engine::WindowModuleFile) != std::string::npos, all.find("/libcurl") != std::string::npos};
}

// What was mapped while the run's scene was set up, or nullopt when the run never got there.
std::optional<Mapped> MappedDuringRun(bool headless, int& status) {
  TestSupport::TempDir data;
  Engine::RunnerOptions options;
  options.Headless = headless;
  options.Frames = 1;
  options.DataDir = data.Path();
  std::optional<Mapped> seen;
  status =
      Engine::Runner::Run({"com.tarnhollow.runner_tests", "1.0.0"}, options, [&seen] { seen = MappedNow(); });
  return seen;
}

TEST(RunnerModuleTest, AHeadlessRunMapsNoWindowLibrary) {
  int status = -1;
  const std::optional<Mapped> during = MappedDuringRun(true, status);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(during.has_value());
  EXPECT_FALSE(during->Sdl);
  EXPECT_FALSE(during->Gl);
  EXPECT_FALSE(during->Module);
  EXPECT_FALSE(during->Curl);
}

TEST(RunnerModuleTest, AWindowedRunLoadsTheModuleWithSdlAndOpenGl) {
  EXPECT_FALSE(MappedNow().Sdl);
  int status = -1;
  const std::optional<Mapped> during = MappedDuringRun(false, status);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(during.has_value());
  EXPECT_TRUE(during->Sdl);
  EXPECT_TRUE(during->Gl);
  EXPECT_TRUE(during->Module);
}

}  // namespace
