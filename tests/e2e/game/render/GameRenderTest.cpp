// The game in a window: mid-flight, a ball glows in its slow-motion colour under the level title and the
// conceded-ball bar.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;
using TestSupport::Rgb;

// The built-in player's first level on the manual clock: at this frame its first ball is slowing down.
constexpr int MidFlightFrame = 395;

TEST(GameRenderTest, ABallGlowsInItsSlowMotionUnderTheTitleAndTheBallBar) {
  TestSupport::TempDir dir;
  const std::string file = (dir / "shot.png").string();
  const std::string command = std::string(TH_GAME_EXECUTABLE) + " --autoplay --offline --data-dir " +
                              dir.Path().string() + " --frames " + std::to_string(MidFlightFrame) +
                              " --screenshot " + file + " > " + (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAll(dir / "out.txt");
  Picture shot;
  int channels = 0;
  shot.Data.reset(stbi_load(file.c_str(), &shot.Width, &shot.Height, &channels, 4));
  ASSERT_NE(shot.Data, nullptr) << "no screenshot";
  ASSERT_EQ(shot.Width, 540);
  ASSERT_EQ(shot.Height, 960);

  // The title's white letters in the top part of the safe area, over the sky.
  const int title = shot.Count(200, 110, 340, 150, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; });
  EXPECT_GT(title, 60);
  // The ball bar: a dark pill with its two white icons under the title.
  const int bar = shot.Count(190, 175, 350, 230, [](Rgb c) { return c.b > c.r + 20 && c.r < 90; });
  const int icons = shot.Count(190, 175, 350, 230, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; });
  EXPECT_GT(bar, 2000);
  EXPECT_GT(icons, 300);
  // The glowing ball: orange, well away from the sky, the grass and the white of the net.
  const int glow =
      shot.Count(0, 380, 540, 620, [](Rgb c) { return c.r > 210 && c.g > 80 && c.g < 170 && c.b < 140; });
  EXPECT_GT(glow, 40);

  // The chalk: the penalty area's front line crossing the pitch from edge to edge between the horizon and
  // the crossbar, where no part of the goal is. Its edges are smoothed into the grass, so its second row is
  // a little less than white; the grass is never near it.
  int chalkRows = 0;
  for (int y = 380; y < 420; ++y) {
    chalkRows +=
        shot.Count(0, y, 540, y + 1, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }) > 520;
  }
  EXPECT_GE(chalkRows, 2);
  // The mown stripes: the grass under the goal alternates between two clearly different greens.
  int lightest = 0;
  int darkest = 255;
  for (int y = 630; y < 960; ++y) {
    const Rgb c = shot.At(20, y);
    if (c.g > c.r && c.g > c.b) {
      lightest = std::max(lightest, c.g);
      darkest = std::min(darkest, c.g);
    }
  }
  EXPECT_GT(lightest - darkest, 30) << lightest << " " << darkest;
}

}  // namespace
