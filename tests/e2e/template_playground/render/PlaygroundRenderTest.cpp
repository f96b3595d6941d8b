// The playground in a window: a scripted drag moves the swerve cube, and the ambience decides its colour.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

struct Picture {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> Data{nullptr, &stbi_image_free};

  // x, y from the top left.
  Rgb At(int x, int y) const {
    const unsigned char* p =
        Data.get() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2]};
  }
};

bool Reddish(Rgb c) {
  return c.r > 150 && c.g < 120 && c.b < 120;
}
bool Cyanish(Rgb c) {
  return c.r < 120 && c.g > 150 && c.b > 150;
}

// Where the swerve cube stands at the start (on the path's centre line) and after dragging a sixth of the
// window's width to the right, in the 540 × 960 window.
constexpr int StartX = 270;
constexpr int MovedX = 430;
constexpr int CubeY = 680;

class PlaygroundRenderTest : public ::testing::Test {
 protected:
  PlaygroundRenderTest() {
    std::string events = R"({"events": [{"frame": 5, "type": "pointer_down", "x": 200, "y": 520})";
    for (int i = 1; i <= 15; ++i) {
      events += R"(, {"frame": )" + std::to_string(5 + i) + R"(, "type": "pointer_move", "x": )" +
                std::to_string(200 + 6 * i) + R"(, "y": 520})";
    }
    events += R"(, {"frame": 22, "type": "pointer_up", "x": 290, "y": 520}]})";
    Engine::Files::WriteAtomic(Dir / "drag.json", events);
  }

  Picture Screenshot(const std::string& flags) {
    const std::string file = (Dir / "shot.png").string();
    const std::string command = std::string(TH_PLAYGROUND) + " --data-dir " + Dir.Path().string() +
                                " --screenshot " + file + " " + flags + " > " + (Dir / "out.txt").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAll(Dir / "out.txt");
    Picture picture;
    int channels = 0;
    picture.Data.reset(stbi_load(file.c_str(), &picture.Width, &picture.Height, &channels, 4));
    return picture;
  }

  TestSupport::TempDir Dir;
};

TEST_F(PlaygroundRenderTest, ADragMovesTheSwerveCubeInTheColourOfItsAmbience) {
  struct Case {
    const char* Label;
    std::string Flags;
    bool (*CubeColour)(Rgb);
    int CubeX;
    int EmptyX;
  };
  const std::string drag = " --frames 45 --input " + (Dir / "drag.json").string();
  const Case cases[] = {
      {"day, before the drag", "--ambience Day --frames 2", Reddish, StartX, MovedX},
      {"day, after the drag", "--ambience Day" + drag, Reddish, MovedX, StartX},
      {"night, after the drag", "--ambience Night" + drag, Cyanish, MovedX, StartX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const Picture picture = Screenshot(c.Flags);
    ASSERT_NE(picture.Data, nullptr);
    ASSERT_EQ(picture.Width, 540);
    ASSERT_EQ(picture.Height, 960);
    const Rgb cube = picture.At(c.CubeX, CubeY);
    const Rgb empty = picture.At(c.EmptyX, CubeY);
    EXPECT_TRUE(c.CubeColour(cube)) << cube.r << "," << cube.g << "," << cube.b;
    EXPECT_FALSE(c.CubeColour(empty)) << empty.r << "," << empty.g << "," << empty.b;
  }
}

}  // namespace
