// The playground in a window: a scripted drag moves the swerve and joystick cubes, a held arrow key the
// keyboard cube, and the ambience decides their colours.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;
using TestSupport::Rgb;

bool Reddish(Rgb c) {
  return c.r > 150 && c.g < 120 && c.b < 120;
}
bool Cyanish(Rgb c) {
  return c.r < 120 && c.g > 150 && c.b > 150;
}
bool Bluish(Rgb c) {
  return c.r < 120 && c.g < 160 && c.b > 150;
}
bool Magentaish(Rgb c) {
  return c.r > 180 && c.g < 140 && c.b > 180;
}
bool Yellowish(Rgb c) {
  return c.r > 200 && c.g > 150 && c.b < 160;
}

// Where the swerve cube stands at the start (on the path's centre line) and after dragging a sixth of the
// window's width to the right, in the 540 × 960 window.
constexpr int StartX = 270;
constexpr int MovedX = 430;
constexpr int CubeY = 680;
// The joystick cube, left of the path: the same drag steers it right.
constexpr int JoystickStartX = 95;
constexpr int JoystickMovedX = 185;
constexpr int JoystickY = 530;
// The keyboard cube, right of the path: half a second of the up arrow walks it away from the camera.
constexpr int KeyboardX = 415;
constexpr int KeyboardStartY = 560;
constexpr int KeyboardMovedY = 470;

class PlaygroundRenderTest : public ::testing::Test {
 protected:
  PlaygroundRenderTest() {
    std::string events = R"({"events": [{"frame": 5, "type": "pointer_down", "x": 200, "y": 520})";
    for (int i = 1; i <= 15; ++i) {
      events += R"(, {"frame": )" + std::to_string(5 + i) + R"(, "type": "pointer_move", "x": )" +
                std::to_string(200 + 6 * i) + R"(, "y": 520})";
    }
    events += R"(, {"frame": 22, "type": "pointer_up", "x": 290, "y": 520})";
    events +=
        R"(, {"frame": 5, "type": "key_down", "key": "up"}, {"frame": 35, "type": "key_up", "key": "up"}]})";
    Engine::Files::WriteAtomic(Dir / "drag.json", events);
  }

  Picture Screenshot(const std::string& flags) {
    const std::string file = (Dir / "shot.png").string();
    const std::string command = std::string(TH_PLAYGROUND) + " --data-dir " + Dir.Path().string() +
                                " --screenshot " + file + " " + flags + " > " + (Dir / "out.txt").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAll(Dir / "out.txt");
    return TestSupport::LoadPicture(file);
  }

  TestSupport::TempDir Dir;
};

TEST_F(PlaygroundRenderTest, ScriptedInputMovesTheCubesInTheColoursOfTheirAmbience) {
  struct Probe {
    const char* What;
    int X;
    int Y;
    bool (*Colour)(Rgb);
    bool Expected;
  };
  struct Case {
    const char* Label;
    std::string Flags;
    std::vector<Probe> Probes;
  };
  const std::string input = " --frames 45 --input " + (Dir / "drag.json").string();
  const Case cases[] = {
      {"day, before the input",
       "--ambience Day --frames 2",
       {{"swerve cube", StartX, CubeY, Reddish, true},
        {"swerve cube's goal", MovedX, CubeY, Reddish, false},
        {"joystick cube", JoystickStartX, JoystickY, Bluish, true},
        {"joystick cube's goal", JoystickMovedX, JoystickY, Bluish, false},
        {"keyboard cube", KeyboardX, KeyboardStartY, Yellowish, true},
        {"keyboard cube's goal", KeyboardX, KeyboardMovedY, Yellowish, false}}},
      {"day, after the input",
       "--ambience Day" + input,
       {{"swerve cube", MovedX, CubeY, Reddish, true},
        {"swerve cube's start", StartX, CubeY, Reddish, false},
        {"joystick cube", JoystickMovedX, JoystickY, Bluish, true},
        {"joystick cube's start", JoystickStartX, JoystickY, Bluish, false},
        {"keyboard cube", KeyboardX, KeyboardMovedY, Yellowish, true},
        {"keyboard cube's start", KeyboardX, KeyboardStartY, Yellowish, false}}},
      {"night, after the input",
       "--ambience Night" + input,
       {{"swerve cube", MovedX, CubeY, Cyanish, true},
        {"swerve cube's start", StartX, CubeY, Cyanish, false},
        {"joystick cube", JoystickMovedX, JoystickY, Magentaish, true},
        {"joystick cube's start", JoystickStartX, JoystickY, Magentaish, false},
        {"keyboard cube", KeyboardX, KeyboardMovedY, Yellowish, true},
        {"keyboard cube's start", KeyboardX, KeyboardStartY, Yellowish, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const Picture picture = Screenshot(c.Flags);
    ASSERT_NE(picture.Data, nullptr);
    ASSERT_EQ(picture.Width, 540);
    ASSERT_EQ(picture.Height, 960);
    for (const Probe& probe : c.Probes) {
      const Rgb at = picture.At(probe.X, probe.Y);
      EXPECT_EQ(probe.Colour(at), probe.Expected) << probe.What << ": " << at.r << "," << at.g << "," << at.b;
    }
  }
}

}  // namespace
