// Draws lines in a window of its own and measures them in the pixels: ribbons keep their width under
// perspective and orthographic cameras wherever they are on the screen, and a line on a UI element is drawn
// where the element is.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Gl.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

constexpr int Width = 800;
constexpr int Height = 600;

class RibbonRenderTest : public TestSupport::EngineTest {
 protected:
  RibbonRenderTest() : _window("RibbonRenderTest", Width, Height) {
    Screen::SetSize(_window.PixelWidth(), _window.PixelHeight());
    Runtime->Module<RenderModule>();
    Runtime->Module<WindowRenderer>().Attach(_window);
  }
  ~RibbonRenderTest() override { Runtime->Module<WindowRenderer>().Detach(); }

  static Camera& MakeCamera(bool orthographic, float distance) {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    camera.SetOrthographic(orthographic);
    camera.SetOrthographicSize(5.0f);
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.1f);
    eye.GetTransform().SetPosition({0, 0, -distance});
    return camera;
  }

  static LineRenderer& MakeLine(GameObject& object, const std::vector<Vector3>& points, float width) {
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions(points);
    line.StartWidth = line.EndWidth = width;
    return line;
  }

  // The run of lit pixels across row `y` that holds x = `around` (pixels from the bottom left).
  struct Run {
    int Start = 0;
    int Length = 0;
    float Center() const { return static_cast<float>(Start) + static_cast<float>(Length) * 0.5f; }
  };
  Run LitRunAt(float around, float y) {
    Frames(1);
    std::vector<unsigned char> row(static_cast<std::size_t>(Width) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, static_cast<int>(y), Width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    const auto lit = [&row](int x) {
      return x >= 0 && x < Width && row[static_cast<std::size_t>(x) * 4] > 128;
    };
    Run run;
    int x = static_cast<int>(around);
    if (!lit(x)) {
      return run;
    }
    while (lit(x - 1)) {
      --x;
    }
    run.Start = x;
    while (lit(x)) {
      ++run.Length;
      ++x;
    }
    return run;
  }

 private:
  Window _window;
};

TEST_F(RibbonRenderTest, LinesKeepTheirWidthUnderEitherCameraAnywhereOnTheScreen) {
  struct Case {
    const char* Name;
    bool Orthographic;
    float Distance;       // of the camera from the line's plane
    float OffAxis;        // pixels right of the screen's centre
    float ExpectedWidth;  // pixels
  };
  // A 0.25-unit line: 60 pixels a unit under the orthographic camera (size 5 over 600 pixels), and
  // 300 / (10 tan 30 degrees) = 51.96 at 10 units under the perspective one, a little more off the axis
  // where the ribbon turns towards the eye.
  const Case cases[] = {
      {"orthographic, on the axis", true, 0.3f, 0.0f, 15.0f},
      {"orthographic, 200 pixels off", true, 0.3f, 200.0f, 15.0f},
      {"perspective, on the axis", false, 10.0f, 0.0f, 13.0f},
      {"perspective, 200 pixels off", false, 10.0f, 200.0f, 13.9f},
  };
  for (const Case& c : cases) {
    Camera& camera = MakeCamera(c.Orthographic, c.Distance);
    const Vector3 atCenter = camera.ScreenToWorldPoint({Width * 0.5f + c.OffAxis, Height * 0.5f, c.Distance});
    GameObject& object = GameObject::Create("Line");
    MakeLine(object, {{atCenter.x, -2.0f, 0.0f}, {atCenter.x, 2.0f, 0.0f}}, 0.25f);
    const Run run = LitRunAt(Width * 0.5f + c.OffAxis, Height * 0.5f);
    EXPECT_NEAR(static_cast<float>(run.Length), c.ExpectedWidth, 1.5f) << c.Name;
    EXPECT_NEAR(run.Center(), Width * 0.5f + c.OffAxis, 1.5f) << c.Name;
    Destroy(object);
    Destroy(camera.GetGameObject());
    Frames(1);
  }
}

TEST_F(RibbonRenderTest, ALineOnAUiElementIsDrawnWhereTheElementIs) {
  MakeCamera(false, 10.0f);
  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  struct Case {
    const char* Name;
    Vector2 At;  // the element's screen point
    bool WorldSpace;
  };
  const Case cases[] = {
      {"local points, left of centre", {200, 150}, false},
      {"local points, upper right", {650, 420}, false},
      {"screen points", {500, 250}, true},
  };
  // 40 units wide on a canvas scaled by the blend of 800 / 1080 and 600 / 1920.
  const float expectedWidth = 40.0f * canvas.ScaleFactor();
  for (const Case& c : cases) {
    GameObject& object = GameObject::Create(c.Name);
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetScreenPosition(c.At);
    LineRenderer& line = c.WorldSpace
                             ? MakeLine(object, {{c.At.x, c.At.y - 50, 0}, {c.At.x, c.At.y + 50, 0}}, 40)
                             : MakeLine(object, {{0, -100, 0}, {0, 100, 0}}, 40);
    line.UseWorldSpace = c.WorldSpace;
    const Run run = LitRunAt(c.At.x, c.At.y);
    EXPECT_NEAR(static_cast<float>(run.Length), expectedWidth, 1.5f) << c.Name;
    EXPECT_NEAR(run.Center(), c.At.x, 1.5f) << c.Name;
    Destroy(object);
    Frames(1);
  }
}

}  // namespace
