// The template demo in a window: the landed row with its one red cube under the tutorial, and the win window
// over the dimmed scene after the four green cubes are tapped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;
using TestSupport::Rgb;

bool Reddish(Rgb c) {
  return c.r > 120 && c.g < 90 && c.b < 90;
}
bool Greenish(Rgb c) {
  return c.g > 110 && c.g > c.r + 40 && c.g > c.b + 30;
}
bool Paper(Rgb c) {
  return c.r > 230 && c.g > 230 && c.b > 215;
}

// The front faces of the five cubes in the 540 x 960 window, left to right; with seed 7 the red one is the
// first. The middle one is left out: the tutorial's hand passes over it.
constexpr int CubeFaceX[] = {75, 172, 367, 463};
constexpr int CubeFaceY = 515;
constexpr int Seed = 7;

class DemoRenderTest : public ::testing::Test {
 protected:
  Picture Screenshot(const std::string& flags) {
    const std::string file = (Dir / "shot.png").string();
    const std::string command = std::string(TH_TEMPLATE_DEMO) + " --seed " + std::to_string(Seed) +
                                " --data-dir " + Dir.Path().string() + " --offline --screenshot " + file +
                                " " + flags + " > " + (Dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAll(Dir / "out.txt");
    return TestSupport::LoadPicture(file);
  }

  TestSupport::TempDir Dir;
};

TEST_F(DemoRenderTest, TheRowLandsUnderTheTutorialAndTheWinWindowDimsTheSceneOnceTheGreensAreTapped) {
  // Landed after 1.25 s: frame 100.
  const Picture start = Screenshot("--frames 100");
  ASSERT_TRUE(start.Data) << Engine::Files::ReadAll(Dir / "out.txt");
  ASSERT_EQ(start.Width, 540);
  ASSERT_EQ(start.Height, 960);
  EXPECT_TRUE(Reddish(start.At(CubeFaceX[0], CubeFaceY)));
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(Greenish(start.At(CubeFaceX[i], CubeFaceY))) << "cube at x " << CubeFaceX[i];
  }
  const Rgb floor = start.At(270, 860);

  const Picture won = Screenshot("--tap-cube 1 --tap-cube 2 --tap-cube 3 --tap-cube 4 --frames 150");
  ASSERT_TRUE(won.Data) << Engine::Files::ReadAll(Dir / "out.txt");
  // The panel's ribbon and button in the win colour, its card in paper white, and the scene dimmed.
  EXPECT_TRUE(Greenish(won.At(270, 300)));
  EXPECT_TRUE(Greenish(won.At(160, 600)));
  EXPECT_TRUE(Paper(won.At(100, 540)));
  EXPECT_LT(won.At(270, 860).Sum(), floor.Sum() * 3 / 4) << "the dim over the scene";
}

}  // namespace
