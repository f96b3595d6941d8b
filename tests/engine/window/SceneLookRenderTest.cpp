// What the scene renderer adds for a dressed world, measured in the pixels of a window of its own: a
// translucent mesh lets what is behind it show, a blob shadow darkens the ground under its object and
// fades with height, a gradient sky shows its horizon colour on the horizon and its zenith colour above,
// and a mesh uploaded once draws again after it was replaced by another.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/window/Gl.h"
#include "engine/window/Screenshot.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

constexpr int Width = 400;
constexpr int Height = 300;

class SceneLookRenderTest : public TestSupport::EngineTest {
 protected:
  SceneLookRenderTest() : _window("SceneLookRenderTest", Width, Height) {
    Screen::SetSize(_window.PixelWidth(), _window.PixelHeight());
    Runtime->Module<RenderModule>();
    Runtime->Module<WindowRenderer>().Attach(_window);
  }
  ~SceneLookRenderTest() override { Runtime->Module<WindowRenderer>().Detach(); }

  // A camera at `position` looking along +z, tilted down by `pitch` degrees.
  static Camera& MakeCamera(const Vector3& position, float pitch = 0.0f) {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    camera.SetFieldOfView(60.0f);
    eye.GetTransform().SetPosition(position);
    eye.GetTransform().SetRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
    return camera;
  }

  static GameObject& Box(const Vector3& at, const Vector3& size, const Color& color, float emission = 1.0f) {
    GameObject& box = CreatePrimitive(PrimitiveType::Cube, "Box");
    box.GetTransform().SetPosition(at);
    box.GetTransform().SetLocalScale(size);
    auto material = std::make_shared<Material>(Shader::Standard(), "Box");
    // Lit from within, so the colour on screen is the colour given, whatever the light.
    material->SetMainColor(Color(0.0f, 0.0f, 0.0f, color.a));
    material->SetColor("_EmissionColor", Color(color.r * emission, color.g * emission, color.b * emission));
    box.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
  }

  Color Pixel(float x, float y) {
    Frames(1);
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Color::FromBytes(p[0], p[1], p[2], 255);
  }

  Window _window;
};

TEST_F(SceneLookRenderTest, ATranslucentMeshInFrontLetsTheMeshBehindItShow) {
  MakeCamera({0, 0, -5});
  Box({0, 0, 2}, {4, 4, 0.2f}, Color(1, 0, 0));
  // One face, so that it blends once.
  GameObject& veil = Box({0, 0, 0}, {4, 4, 1}, Color(0, 0, 1));
  veil.GetComponent<MeshFilter>()->SetSharedMesh(Mesh::Builtin(PrimitiveType::Quad));
  const Color opaque = Pixel(Width / 2.0f, Height / 2.0f);
  EXPECT_LT(opaque.r, 0.05f) << "an opaque veil hides the red box";
  veil.GetComponent<MeshRenderer>()->SharedMaterial()->SetMainColor(Color(0, 0, 0, 0.3f));
  const Color seen = Pixel(Width / 2.0f, Height / 2.0f);
  // Blended: 70 % of the red behind and 30 % of the veil's blue over it.
  EXPECT_NEAR(seen.r, 0.7f, 0.03f);
  EXPECT_NEAR(seen.b, 0.3f, 0.03f);
}

TEST_F(SceneLookRenderTest, ABlobShadowDarkensTheGroundUnderItsObjectAndFadesWithHeight) {
  // Looking straight down at a white ground.
  MakeCamera({0, 10, 0}, 90.0f);
  Box({0, -0.5f, 0}, {20, 1, 20}, Color(1, 1, 1));
  GameObject& ball = GameObject::Create("Ball");
  BlobShadow& shadow = ball.AddComponent<BlobShadow>(1.5f, 0.6f);
  shadow.FadeHeight = 4.0f;
  const Color middle = Pixel(Width / 2.0f, Height / 2.0f);
  EXPECT_NEAR(middle.r, 0.4f, 0.03f) << "60 % dark at its middle on the ground";
  // Halfway out it is lighter, and past its radius the ground is untouched.
  const float pixelsPerUnit = Height / (2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  const Color halfway = Pixel(Width / 2.0f + 0.75f * pixelsPerUnit, Height / 2.0f);
  EXPECT_GT(halfway.r, middle.r + 0.1f);
  EXPECT_LT(halfway.r, 0.95f);
  EXPECT_GT(Pixel(Width / 2.0f + 1.7f * pixelsPerUnit, Height / 2.0f).r, 0.98f);
  ball.GetTransform().SetPosition({0, 2, 0});
  EXPECT_NEAR(Pixel(Width / 2.0f, Height / 2.0f).r, 0.85f, 0.03f) << "a quarter as dark halfway up";
  ball.GetTransform().SetPosition({0, 5, 0});
  EXPECT_GT(Pixel(Width / 2.0f, Height / 2.0f).r, 0.98f) << "gone above its fade height";
}

TEST_F(SceneLookRenderTest, AGradientSkyShowsItsHorizonOnTheHorizonAndItsZenithAbove) {
  Camera& camera = MakeCamera({0, 1, 0});
  camera.SetClearFlags(CameraClearFlags::Skybox);
  auto sky = std::make_shared<Material>(Shader::Find("Skybox/Gradient"), "Sky");
  sky->SetColor("_SkyTint", Color(0.0f, 0.0f, 1.0f));
  sky->SetColor("_HorizonColor", Color(1.0f, 0.5f, 0.0f));
  RenderSettings::SetSkybox(sky);
  // Just under the horizon's row, where the view rays run level or down.
  const Color horizon = Pixel(Width / 2.0f, Height / 2.0f - 2.0f);
  EXPECT_NEAR(horizon.r, 1.0f, 0.03f);
  EXPECT_NEAR(horizon.g, 0.5f, 0.03f);
  EXPECT_NEAR(horizon.b, 0.0f, 0.03f);
  // Looking up, the top of the screen is near the zenith.
  camera.GetTransform().SetRotation(Quaternion::Euler(-80.0f, 0.0f, 0.0f));
  const Color high = Pixel(Width / 2.0f, Height - 2.0f);
  EXPECT_GT(high.b, 0.9f);
  EXPECT_LT(high.r, 0.15f);
  RenderSettings::SetSkybox(nullptr);
}

TEST_F(SceneLookRenderTest, AMultisampledWindowSmoothsASlantedEdge) {
  if (_window.Samples() == 0) {
    GTEST_SKIP() << "the display offers no multisampled frame buffer";
  }
  EXPECT_EQ(_window.Samples(), Window::MultisampleCount);
  MakeCamera({0, 0, -5});
  GameObject& box = Box({0, 0, 0}, {2, 2, 0.1f}, Color(1, 1, 1));
  box.GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 20.0f));
  Frames(1);
  // Read as a screenshot reads it: resolved, as the screen shows it.
  const std::vector<unsigned char> pixels = Screenshot::ReadBackBuffer(Width, Height);
  int blended = 0;
  for (int y = Height / 2 - 20; y < Height / 2 + 20; y += 4) {
    const unsigned char* row = pixels.data() + static_cast<std::size_t>(y) * Width * 4;
    for (int x = 0; x < Width; ++x) {
      const int r = row[static_cast<std::size_t>(x) * 4];
      blended += r > 30 && r < 225;
    }
  }
  // The ten sampled rows cross the square's two slanted sides, mostly through a part-covered pixel.
  EXPECT_GE(blended, 10);
}

TEST_F(SceneLookRenderTest, AMeshReplacedByAnotherDrawsTheNewOne) {
  MakeCamera({0, 0, -5});
  GameObject& box = Box({0, 0, 0}, {1, 1, 1}, Color(0, 1, 0));
  EXPECT_GT(Pixel(Width / 2.0f, Height / 2.0f).g, 0.9f);
  // A quad off to the side replaces the cube: the middle shows the background, the quad's place shows it.
  auto quad = std::make_shared<Mesh>("Offset");
  quad->Vertices = {{1, -0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}, {1, 0.5f, 0}};
  quad->Normals.assign(4, Vector3::Back());
  quad->Indices = {0, 2, 1, 0, 3, 2};
  box.GetComponent<MeshFilter>()->SetSharedMesh(quad);
  EXPECT_LT(Pixel(Width / 2.0f, Height / 2.0f).g, 0.05f);
  const Vector3 side = Camera::Main()->WorldToScreenPoint({1.5f, 0, 0});
  EXPECT_GT(Pixel(side.x, side.y).g, 0.9f);
}

}  // namespace
