// The game in a window on fixed steps with a seed and a scripted finger, photographed at chosen frames of
// the first level (two balls, lost at the second goal): the first screen with its drag hint, a ball in its
// slow motion, a save, a goal, the win card after a clean level and after one goal, and the lose card.
// Each check looks at a few places where the layout puts things.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;
using TestSupport::Rgb;

// A press at the touch centre the built-in player uses, a move by (dx, dy) pixels two frames later and a
// release three frames after that.
struct Drag {
  int Frame;
  float Dx, Dy;
};

// The level starts with a short hop and the first save, the built-in player's own throws for this seed
// replayed (`tarn_hollow --autoplay --seed 7 --record`). The second save is its leftward dive back across
// the goal, thrown in the middle of the frames that reach the second ball (584 to 604): its own throw
// (frame 647) comes too late for that ball.
const Drag Start{3, 0.0f, 56.0f};
const Drag FirstSave{412, 110.9372f, 78.8024f};
const Drag SecondSave{594, -127.6282f, 57.5416f};

class GameRenderTest : public ::testing::Test {
 protected:
  // Runs the game for `frames` frames of 1/60 s with the drags and returns its last frame.
  Picture Shoot(const std::vector<Drag>& drags, int frames) {
    const std::string input = (Dir / ("input" + std::to_string(++_runs) + ".json")).string();
    std::string events;
    const auto touch = [&events](int frame, const char* phase, float x, float y) {
      events += std::string(events.empty() ? "" : ",") + R"({"frame": )" + std::to_string(frame) +
                R"(, "type": "touch", "finger": 0, "phase": ")" + phase + R"(", "x": )" + std::to_string(x) +
                R"(, "y": )" + std::to_string(y) + "}";
    };
    for (const Drag& drag : drags) {
      touch(drag.Frame, "began", CentreX, CentreY);
      touch(drag.Frame + 2, "moved", CentreX + drag.Dx, CentreY + drag.Dy);
      touch(drag.Frame + 5, "ended", CentreX + drag.Dx, CentreY + drag.Dy);
    }
    std::string steps;
    for (int i = 0; i < frames; ++i) {
      steps += std::string(i == 0 ? "" : ",") + "0.016666666666666666";
    }
    std::ofstream(input) << R"({"steps": [)" << steps << R"(], "events": [)" << events << "]}";
    const std::string file = (Dir / ("shot" + std::to_string(_runs) + ".png")).string();
    const std::string data = (Dir / ("data" + std::to_string(_runs))).string();
    const std::string out = (Dir / "out.txt").string();
    const std::string command = std::string(TH_GAME_EXECUTABLE) + " --offline --seed 7 --data-dir " + data +
                                " --input " + input + " --frames " + std::to_string(frames) +
                                " --screenshot " + file + " > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadAll(out);
    Picture shot = TestSupport::LoadPicture(file);
    EXPECT_NE(shot.Data, nullptr) << "no screenshot";
    EXPECT_EQ(shot.Width, 540);
    EXPECT_EQ(shot.Height, 960);
    return shot;
  }

  static constexpr float CentreX = 270.0f;
  static constexpr float CentreY = 384.0f;
  TestSupport::TempDir Dir;

 private:
  int _runs = 0;
};

bool White(Rgb c) {
  return c.r > 235 && c.g > 235 && c.b > 235;
}
// The reaction star and the stars of the win card.
bool Gold(Rgb c) {
  return c.r > 240 && c.g > 185 && c.g < 205 && c.b > 30 && c.b < 60;
}
bool Red(Rgb c) {
  return c.r > 200 && c.g < 120 && c.b < 120;
}
// The goal's outline effect.
bool Yellow(Rgb c) {
  return c.r > 200 && c.g > 170 && c.b < 150;
}
// The goalkeeper's orange kit of the first level's ambience (Noon), lit or in shade: green about half of
// red, hardly any blue.
bool Kit(Rgb c) {
  return c.r > 120 && c.g * 10 > c.r * 4 && c.g * 10 < c.r * 13 / 2 && c.b * 4 < c.g;
}

// The title and the two icons of the ball bar, white while no goal is in.
void ExpectHeader(const Picture& shot, int failed) {
  EXPECT_GT(shot.Count(200, 110, 340, 150, White), 60) << "the level title";
  const int red = shot.Count(195, 180, 245, 225, Red);
  EXPECT_EQ(red > 300, failed > 0) << "the first icon's fail mark: " << red;
}

TEST_F(GameRenderTest, TheFirstScreenShowsTheDragHintOverTheStandingKeeper) {
  const Picture shot = Shoot({}, 60);
  // "DRAG TO DIVE" in white on its dark card over the pitch.
  EXPECT_GT(shot.Count(180, 310, 360, 345, White), 400);
  EXPECT_LT(shot.At(120, 327).Sum(), 250);
  // The fingertip's white pad on its sweep across the middle of the screen.
  EXPECT_GT(shot.Count(60, 500, 480, 560, White), 900);
  // The goalkeeper stands in the middle of the goal, not lying on the grass.
  EXPECT_GT(shot.Count(230, 730, 310, 850, Kit), 400);
  EXPECT_LT(shot.Count(0, 850, 540, 960, Kit), 50);
}

TEST_F(GameRenderTest, ABallGlowsInItsSlowMotionUnderTheTitleAndTheBallBar) {
  const Picture shot = Shoot({Start}, 425);
  ExpectHeader(shot, 0);
  // The first ball coming in at the right post, its white panels glowing orange over their grey; the
  // keeper lying to the left in its deeper orange kit, and its skin, are not that colour.
  const auto glow = [](Rgb c) {
    return c.r > 230 && c.g * 3 < c.r * 2 && c.b * 10 > c.g * 6 && c.b * 10 < c.g * 9;
  };
  EXPECT_GT(shot.Count(380, 690, 480, 790, glow), 40);
  EXPECT_GT(shot.Count(0, 850, 300, 960, Kit), 50) << "the keeper lies on the grass after its hop";
  EXPECT_EQ(shot.Count(0, 690, 300, 960, glow), 0);
  // The penalty area's front line crosses the whole screen between the kicker and the goal.
  int chalkRows = 0;
  for (int y = 560; y < 600; ++y) {
    chalkRows +=
        shot.Count(0, y, 540, y + 1, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }) > 520;
  }
  EXPECT_GE(chalkRows, 2);
}

TEST_F(GameRenderTest, ASaveKnocksTheBallAwayUnderAReactionStar) {
  const Picture shot = Shoot({Start, FirstSave}, 446);
  ExpectHeader(shot, 0);
  EXPECT_GT(shot.Count(395, 780, 475, 845, Gold), 150) << "the reaction star where the ball was stopped";
}

TEST_F(GameRenderTest, AGoalMarksTheBarAndLightsTheGoalsOutline) {
  const Picture shot = Shoot({Start}, 470);
  ExpectHeader(shot, 1);
  // The outline's sparks over the net, far from the ball's yellow landing mark and the keeper's gloves.
  EXPECT_GT(shot.Count(30, 705, 250, 800, Yellow), 80);
}

TEST_F(GameRenderTest, TheWinCardsStarsCountTheGoalsLetIn) {
  struct Case {
    std::string Name;
    std::vector<Drag> Drags;
    int Lit;
  };
  const std::vector<Case> cases = {
      {"both saved", {Start, FirstSave, SecondSave}, 3},
      {"one goal", {Start, FirstSave}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Picture shot = Shoot(c.Drags, 770);
    // The green ribbon of "LEVEL COMPLETE".
    EXPECT_GT(shot.Count(60, 290, 480, 370, [](Rgb p) { return p.g > 180 && p.r < 100 && p.b < 130; }),
              20000);
    const int stars[3][2] = {{170, 447}, {270, 430}, {370, 447}};
    for (int i = 0; i < 3; ++i) {
      const int gold =
          shot.Count(stars[i][0] - 40, stars[i][1] - 40, stars[i][0] + 40, stars[i][1] + 40, Gold);
      EXPECT_EQ(gold > 1000, i < c.Lit) << "star " << i << ": " << gold;
    }
  }
}

TEST_F(GameRenderTest, TheLoseCardFollowsTheSecondGoal) {
  const Picture shot = Shoot({Start}, 870);
  // The red ribbon of "LEVEL FAILED", its hearts and the blue RETRY button.
  EXPECT_GT(shot.Count(60, 290, 480, 370, Red), 20000);
  EXPECT_GT(shot.Count(130, 400, 410, 490, Red), 150);
  EXPECT_GT(shot.Count(150, 570, 390, 630, [](Rgb c) { return c.b > 220 && c.r < 110; }), 5000);
}

}  // namespace
