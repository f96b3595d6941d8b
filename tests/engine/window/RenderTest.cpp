// Runs the engine showcase: in a window (under Xvfb) for a screenshot whose pixels are checked against the
// scene's layout, and headless with scripted input.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "samples/engine_showcase/ShowcaseScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Screenshot.h"

namespace {

using namespace Engine;

// The window's size in pixels. The layout is computed for this screen and its coordinates are used
// directly on the screenshot, so the two must agree.
constexpr int Width = 540;
constexpr int Height = 960;

std::string Showcase() {
  // The variable gives the path of the program to run. Without it the bare name is left for the
  // shell to find on its PATH.
  const char* path = std::getenv("TH_SHOWCASE");
  return path != nullptr ? path : "engine_showcase";
}

struct RunResult {
  // The program's exit code, or 128 when it did not exit normally.
  int Status;
  std::string Out;
  std::string Err;
};

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// text check.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `environment` goes before the program: "env -u DISPLAY" and the like.
RunResult RunShowcase(const TestSupport::TempDir& dir, const std::string& arguments,
                      const std::string& environment = "") {
  // Paths are put in single quotes so that spaces survive the shell. `arguments` goes in unquoted,
  // because it holds several words, so callers quote the paths inside it themselves. Each run in
  // the same directory overwrites out.txt and err.txt, which is why both are read before
  // returning.
  const std::string command =
      fmt::format("{} '{}' --data-dir '{}' {} >'{}' 2>'{}'", environment, Showcase(), dir.Path().string(),
                  arguments, (dir / "out.txt").string(), (dir / "err.txt").string());
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so the code has to be taken out of it.
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
  return {status, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
}

// A loaded screenshot: four bytes per pixel, with the top row first. Data is null when the picture
// could not be loaded, so check it before calling At.
struct Pixels {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<unsigned char, TestSupport::ImageFree> Data;

  // (x, y) in screen pixels with the origin at the bottom left.
  Color At(float x, float y) const {
    const int px = static_cast<int>(x);
    // Rows are stored from the top while y counts from the bottom: with a height of 960, y = 0 is
    // row 959 and y = 959 is row 0. Fractions are cut off. Nothing checks the range, so the point
    // must lie inside the picture.
    const int row = Height - 1 - static_cast<int>(y);
    const unsigned char* p = Data.get() + (static_cast<std::size_t>(row) * Width + px) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
};

Pixels Load(const std::filesystem::path& file) {
  TestSupport::Picture picture = TestSupport::LoadPicture(file.string());
  return {picture.Width, picture.Height, std::move(picture.Data)};
}

// Within one step of 8 bits on every channel.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  // One step of 1/255 plus half a step, so that rounding in the float arithmetic cannot tip a
  // difference of exactly one step over the limit. Alpha is not compared.
  const float tolerance = 1.5f / 255.0f;
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// The showcase's layout, as the model computes it on the window's screen.
class Layout : public TestSupport::EngineTest {
 protected:
  // The size is set before the scene is built, so that the layout is computed for the window's
  // screen. The frames then run past the panel's slide, counted at 60 a second with 10 to spare;
  // rectangles read earlier would show the panel on its way.
  Layout() {
    Screen::SetSize(Width, Height);
    Showcase::Build(Showcase::TexturePixels::Painted);
    Frames(static_cast<std::uint64_t>(Showcase::PanelSlideSeconds * 60.0f) + 10);
  }

  static Rect RectOf(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    // ASSERT_NE cannot be used in a function that returns a value. The failure is recorded, and
    // the empty rectangle lets the test go on without reading through a null pointer.
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  }
};

// The same setup under a second suite name: the two tests that open a window run as RenderTest,
// the headless one as Layout.
class RenderTest : public Layout {};

// Takes an array of exactly three floats, the form in which the showcase gives its positions.
Vector3 World(const float (&p)[3]) {
  return {p[0], p[1], p[2]};
}

// A colour divided by its largest channel: what lighting (a grey scale on every channel) leaves alone.
Color Hue(const Color& c) {
  // (0.4, 0.2, 0.1) becomes (1, 0.5, 0.25), and so does the same colour at half the light. The
  // floor of 0.001 avoids dividing by zero for black.
  const float top = std::max({c.r, c.g, c.b, 1e-3f});
  return {c.r / top, c.g / top, c.b / top};
}

bool Near(const Color& a, const Color& b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST_F(RenderTest, ScreenshotShowsSkyTexturedBallAndPanelWhereTheyAreLaidOut) {
  const Rect panel = RectOf("Panel");
  // Stops here when the panel was not found or is not laid out, before its edges are used as pixel
  // positions.
  ASSERT_GT(panel.width, 100.0f);
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);

  const RunResult run =
      RunShowcase(DataDir, "--screenshot '" + (DataDir / "shot.png").string() + "' --frames 60");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const Pixels shot = Load(DataDir / "shot.png");
  ASSERT_NE(shot.Data, nullptr) << "no screenshot";
  // The size must match before any pixel is read, because the positions below come from the layout
  // and are not checked against the picture.
  ASSERT_EQ(shot.Width, Width);
  ASSERT_EQ(shot.Height, Height);

  // y counts from the bottom, so Height - 3 is close to the top edge.
  ExpectColor(shot.At(2, Height - 3), Showcase::SkyTop, "top-left corner");
  ExpectColor(shot.At(Width - 3, Height - 3), Showcase::SkyTop, "top-right corner");

  // The lit ball shows the gores of its texture where they face the camera: from left to right gores 3, 4
  // and 5 (longitudes 180 to 360 degrees), sampled halfway up where the light falls.
  struct Gore {
    float Longitude;
    int Index;
  };
  // Each gore spans 60 degrees, so the seams here lie at 240 and 300. The outer samples at 215 and
  // 325 keep 25 degrees away from them, and 270 is the middle of gore 4.
  for (const Gore& gore : {Gore{215.0f, 3}, Gore{270.0f, 4}, Gore{325.0f, 5}}) {
    const float lon = gore.Longitude * Mathf::Deg2Rad;
    const float lat = 30.0f * Mathf::Deg2Rad;
    // The unit vector from the ball's centre to that longitude and latitude. Longitude 270 gives
    // about (0, 0.5, -0.87), a point on the upper half of the side towards negative z.
    const Vector3 normal{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    const Vector3 at =
        camera->WorldToScreenPoint(World(Showcase::BallPosition) + normal * Showcase::BallRadius * 0.98f);
    const Color seen = shot.At(at.x, at.y);
    const Color expected = Showcase::BallGores[gore.Index];
    // Lighting changes how bright the gore is but not the ratio of its channels, so hues are
    // compared. The brightness check that follows is needed because the hue of a nearly black
    // pixel says little.
    EXPECT_TRUE(Near(Hue(seen), Hue(expected), 0.15f))
        << "gore " << gore.Index << " at (" << at.x << ", " << at.y << "): seen " << seen.r << " " << seen.g
        << " " << seen.b;
    EXPECT_GT(std::max({seen.r, seen.g, seen.b}), 0.25f) << "lit, not in shadow";
  }

  // The sign's text stands behind the ball: it shows on either side of it along its middle, never over it.
  const Vector3 ball = camera->WorldToScreenPoint(World(Showcase::BallPosition));
  // The ball's radius in pixels: a point one radius to the camera's right of the centre is
  // projected, and its horizontal distance from the projected centre is taken.
  const float ballRadius =
      std::abs(camera
                   ->WorldToScreenPoint(World(Showcase::BallPosition) +
                                        camera->GetTransform().Right() * Showcase::BallRadius)
                   .x -
               ball.x);
  const Vector3 sign = camera->WorldToScreenPoint(World(Showcase::SignPosition));
  // Makes sure the row scanned below really crosses the ball. At 0.6 of the radius above or below
  // the centre, the ball still reaches 0.8 of its radius to each side, so a sign drawn in front of
  // it would be noticed.
  ASSERT_LT(std::abs(sign.y - ball.y), ballRadius * 0.6f) << "the sign's middle crosses the ball";
  int beside = 0;
  int over = 0;
  for (int x = 0; x < Width; ++x) {
    // Only pixels close to the pure sign colour count, which leaves out letter edges blended with
    // what is behind them.
    if (!Near(shot.At(static_cast<float>(x), sign.y), Showcase::SignColor, 8.0f / 255.0f)) {
      continue;
    }
    // Pixels in the outer tenth of the radius count as beside the ball, so that small differences
    // at its rim do not look like the sign covering it.
    const float d = std::hypot(static_cast<float>(x) - ball.x, sign.y - ball.y);
    d < ballRadius * 0.9f ? ++over : ++beside;
  }
  EXPECT_GT(beside, 20) << "the sign's letters beside the ball";
  EXPECT_EQ(over, 0) << "the sign drawn over the ball in front of it";

  // The marker 28.8 units away is fogged: its whitest pixel is white mixed into the fog, no whiter.
  const Vector3 base = World(Showcase::FarMarkerPosition);
  // Two opposite corners of a box around the marker's text, projected to the screen to bound the
  // search for its whitest pixel.
  const Vector3 low = camera->WorldToScreenPoint(base + Vector3(-0.8f, 0.3f, 0.0f));
  const Vector3 high = camera->WorldToScreenPoint(base + Vector3(0.8f, 0.6f, 0.0f));
  const Vector3 middle = base + Vector3(0.0f, 0.45f, 0.0f);
  // The share of its own colour that the marker keeps: 1 up to FogStart, 0 from FogEnd on, and
  // linear between. If the fog ran from 10 to 50, a distance of 28.8 would leave (50 - 28.8) / 40
  // = 0.53.
  const float fog =
      std::clamp((Showcase::FogEnd - Vector3::Distance(middle, camera->GetTransform().Position())) /
                     (Showcase::FogEnd - Showcase::FogStart),
                 0.0f, 1.0f);
  // At a share near 0 or 1 the expected colour would be almost plain fog or plain marker, and the
  // comparison could not show that the two are mixed.
  ASSERT_GT(fog, 0.2f);
  ASSERT_LT(fog, 0.8f);
  const Color fogged = Color::Lerp(Showcase::FogColor, Showcase::MarkerColor, fog);
  Color whitest = Color::Black();
  for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
    for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
      const Color c = shot.At(static_cast<float>(x), static_cast<float>(y));
      // The sum of the channels ranks brightness. Searching for the brightest pixel avoids
      // depending on where exactly the strokes of the letters fall.
      if (c.r + c.g + c.b > whitest.r + whitest.g + whitest.b) {
        whitest = c;
      }
    }
  }
  EXPECT_LE(whitest.r, fogged.r + 4.0f / 255.0f);
  EXPECT_LE(whitest.g, fogged.g + 4.0f / 255.0f);
  EXPECT_LE(whitest.b, fogged.b + 4.0f / 255.0f);
  // Plain fog would pass the three upper limits as well. The red channel must therefore come at
  // least 60 percent of the way from the fog to the expected mix.
  EXPECT_GT(whitest.r, Showcase::FogColor.r + 0.6f * (fogged.r - Showcase::FogColor.r))
      << "the marker is drawn";

  // Inside the panel, clear of its texts and buttons.
  ExpectColor(shot.At(panel.XMax() - 8, panel.y + 8), Showcase::PanelColor, "panel's lower right");
  ExpectColor(shot.At(panel.x + 8, panel.YMax() - 8), Showcase::PanelColor, "panel's upper left");
  // The panel's left edge is where the layout puts it.
  ExpectColor(shot.At(panel.x + 4, panel.Center().y), Showcase::PanelColor,
              "just inside the panel's left edge");
  // Together with the sample 4 pixels inside, this places the edge to within a few pixels. The
  // colour outside only has to differ clearly from the panel, by more than 0.1 over red and green
  // together.
  const Color outside = shot.At(panel.x - 4, panel.Center().y);
  EXPECT_GT(std::abs(outside.r - Showcase::PanelColor.r) + std::abs(outside.g - Showcase::PanelColor.g), 0.1f)
      << "just outside the panel's left edge";
}

TEST_F(RenderTest, ScriptedClickInTheWindowFillsTheBar) {
  const Rect button = RectOf("PressButton");
  const Rect bar = RectOf("Bar");
  const Vector2 c = button.Center();
  // The temporary stream is destroyed at the end of this statement, which closes the file, so the
  // click is completely written before the program starts. Press and release fall in consecutive
  // frames.
  std::ofstream(DataDir / "click.json")
      << "{\"events\": [{\"frame\": 35, \"type\": \"pointer_down\", \"x\": " << c.x << ", \"y\": " << c.y
      << "}, {\"frame\": 36, \"type\": \"pointer_up\", \"x\": " << c.x << ", \"y\": " << c.y << "}]}";
  // A point 30 percent along the bar. It lies beyond a fill of 0.2 and inside one of 0.4, so a
  // single click changes its colour from panel to bar.
  const Vector2 probe{bar.x + bar.width * 0.3f, bar.Center().y};
  const Color barColor = Color::FromBytes(80, 200, 120);

  // A run without input comes first, to show that the bar is not already filled at the probe.
  const RunResult before =
      RunShowcase(DataDir, "--screenshot '" + (DataDir / "before.png").string() + "' --frames 60");
  ASSERT_EQ(before.Status, 0) << before.Err;
  const Pixels idle = Load(DataDir / "before.png");
  ASSERT_NE(idle.Data, nullptr);
  ExpectColor(idle.At(bar.x + 2, probe.y), barColor, "the bar's filled start");
  ExpectColor(idle.At(probe.x, probe.y), Showcase::PanelColor, "beyond the bar's fill of 0.2");

  const RunResult after =
      RunShowcase(DataDir, "--screenshot '" + (DataDir / "after.png").string() + "' --frames 60 --input '" +
                               (DataDir / "click.json").string() + "'");
  ASSERT_EQ(after.Status, 0) << after.Err;
  // The program's own count shows that one click was one press, which the bar's colour alone could
  // not tell from several.
  EXPECT_NE(after.Out.find("engine_showcase: button pressed 1 time(s)"), std::string::npos) << after.Out;
  const Pixels pressed = Load(DataDir / "after.png");
  ASSERT_NE(pressed.Data, nullptr);
  ExpectColor(pressed.At(probe.x, probe.y), barColor, "the bar filled to 0.4 after the click");
}

TEST(ShowcaseRun, MalformedInputFileIsRefusedAtStart) {
  TestSupport::TempDir dir;
  // The entry has an x but no y. The message must name the file, the entry, counted from 1, and
  // what it lacks.
  std::ofstream(dir / "bad.json") << R"({"events": [{"frame": 1, "type": "pointer_down", "x": 10}]})";
  const RunResult run =
      RunShowcase(dir, "--headless --frames 5 --input '" + (dir / "bad.json").string() + "'");
  // Status 2 stands for a wrong command line or input file; a missing display gives 1.
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("input file '" + (dir / "bad.json").string() + "': entry 1: missing \"y\""),
            std::string::npos)
      << run.Err;
}

TEST(ShowcaseRun, ScreenshotNeedsAWindow) {
  TestSupport::TempDir dir;
  const RunResult run = RunShowcase(dir, "--headless --screenshot x.png");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("--screenshot needs a window"), std::string::npos) << run.Err;
}

TEST(ShowcaseRun, AWindowedRunWithoutADisplaySaysSoAndStops) {
  TestSupport::TempDir dir;
  struct Case {
    std::string Environment;
    std::string Arguments;
    int Status;
    std::string Says;
  };
  // Removes the variables from the child's environment, so the result does not depend on whether
  // the tests themselves run under a display.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  // The last row runs headless in the same bare environment and must succeed, which shows that
  // only the window needs a display.
  const Case cases[] = {
      {noDisplay, "--frames 5", 1, "No display for a window: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"env SDL_VIDEODRIVER=dummy", "--frames 5", 1, "No display for a window: SDL_VIDEODRIVER=dummy"},
      {noDisplay, "--headless --frames 5", 0, ""},
  };
  for (const Case& c : cases) {
    const RunResult run = RunShowcase(dir, c.Arguments, c.Environment);
    EXPECT_EQ(run.Status, c.Status) << c.Environment << " " << c.Arguments << ": " << run.Err;
    // A refused run must also tell the user both ways out: running headless or using xvfb-run.
    if (c.Status != 0) {
      EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find("--headless"), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find("xvfb-run"), std::string::npos) << run.Err;
    }
  }
}

TEST(ShowcaseRun, AWindowedRunSaysHowToQuitAndOpenTheConsole) {
  TestSupport::TempDir dir;
  const RunResult windowed = RunShowcase(dir, "--frames 2");
  ASSERT_EQ(windowed.Status, 0) << windowed.Err;
  const std::string hint = "Close the window (or press Ctrl+C here) to quit; F1 opens the debug console.";
  EXPECT_NE(windowed.Out.find(hint), std::string::npos) << windowed.Out;
  // A headless run has no window to close and no key to press, so the hint would be wrong there.
  EXPECT_EQ(RunShowcase(dir, "--headless --frames 2").Out.find(hint), std::string::npos);
}

TEST(ShowcaseRun, BothRunnersStopAtTheFirstLimitAndAReplayKeepsTheWindowsSteps) {
  TestSupport::TempDir dir;
  struct Case {
    std::string Arguments;
    std::size_t Frames;
  };
  // The limit reached first ends the run, whichever option it came from. 100 seconds are never
  // reached in 5 frames, while half a second ends the last row after 30 of its 1000 frames,
  // because headless steps are 1/60 of a second.
  const Case cases[] = {
      {"--frames 5 --seconds 100", 5},
      {"--headless --frames 5 --seconds 100", 5},
      {"--headless --frames 1000 --seconds 0.5", 30},
  };
  for (const Case& c : cases) {
    const std::string record = (dir / "run.json").string();
    const RunResult run = RunShowcase(dir, c.Arguments + " --record '" + record + "'");
    ASSERT_EQ(run.Status, 0) << c.Arguments << ": " << run.Err;
    // The recording holds one step per frame, so its length tells how many frames really ran.
    EXPECT_EQ(InputScript::Load(record).Steps().size(), c.Frames) << c.Arguments;
  }
  // The window's frames, on its real clock, replayed headless and recorded again: the same steps exactly.
  const std::string window = (dir / "window.json").string();
  ASSERT_EQ(RunShowcase(dir, "--frames 8 --record '" + window + "'").Status, 0);
  const std::string again = (dir / "again.json").string();
  // No frame limit is given: the replay has to end by itself when the recorded steps are used up.
  const RunResult replay = RunShowcase(dir, "--headless --input '" + window + "' --record '" + again + "'");
  ASSERT_EQ(replay.Status, 0) << replay.Err;
  const std::vector<double> steps = InputScript::Load(window).Steps();
  ASSERT_EQ(steps.size(), 8u);
  // The doubles are compared exactly, with no tolerance. A step that lost digits on its way
  // through the file would fail here.
  EXPECT_EQ(InputScript::Load(again).Steps(), steps);
}

TEST_F(Layout, ScriptedClickPressesTheButtonHeadless) {
  const Rect button = RectOf("PressButton");
  // The headless screen is the phone-sized default; scale the window's layout to it.
  const float sx = static_cast<float>(Screen::DefaultWidth) / Width;
  // Each axis has its own factor. If the default screen were twice as wide as the window, a button
  // centre at x = 270 would be clicked at x = 540.
  const float sy = static_cast<float>(Screen::DefaultHeight) / Height;
  const Vector2 c = button.Center();
  std::ofstream(DataDir / "click.json")
      << "{\"events\": [{\"frame\": 40, \"type\": \"pointer_down\", \"x\": " << c.x * sx
      << ", \"y\": " << c.y * sy << "}, {\"frame\": 41, \"type\": \"pointer_up\", \"x\": " << c.x * sx
      << ", \"y\": " << c.y * sy << "}]}";
  const RunResult run =
      RunShowcase(DataDir, "--headless --frames 60 --input '" + (DataDir / "click.json").string() + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Without a window there is no picture to check, so the line the program prints is the evidence
  // that the click arrived.
  EXPECT_NE(run.Out.find("engine_showcase: button pressed 1 time(s)"), std::string::npos) << run.Out;
}

}  // namespace
