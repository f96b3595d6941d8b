/*
 * Checks how cameras map between world and screen, which camera counts as main, and that render
 * settings read back as set. The fixture fixes the screen at 200 by 100 and MakeCamera the field
 * of view at 90 degrees, so the expected pixels can be worked out by hand. The tests of the main
 * camera change tags, enabled states and object lifetimes, then ask Camera's static queries again
 * straight away.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class CameraTest : public TestSupport::EngineTest {
 protected:
  // The centre is therefore at (100, 50) and the aspect ratio is 2. The expected coordinates
  // depend on this size unless a test sets another.
  CameraTest() { Screen::SetSize(200, 100); }

  Camera& MakeCamera(const char* name = "Camera") {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);  // one unit of height per unit of depth above the centre
    return camera;
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, WorldToScreenPointOfAnUnrotatedPerspectiveCamera) {
  Camera& camera = MakeCamera();
  struct Case {
    Vector3 World;
    Vector3 Screen;
  };
  // At depth 10 the view reaches 10 units up and 20 sideways, so x = 10 lies halfway to the right
  // edge: 100 + 10 / 20 * 100 = 150. The screen z is the depth in world units, which is what lets
  // ScreenToWorldPoint undo the projection.
  const Case cases[] = {
      {{0.0f, 0.0f, 10.0f}, {100.0f, 50.0f, 10.0f}},    // centre
      {{10.0f, 0.0f, 10.0f}, {150.0f, 50.0f, 10.0f}},   // +x is to the right
      {{0.0f, 10.0f, 10.0f}, {100.0f, 100.0f, 10.0f}},  // +y up to the top edge
      {{-20.0f, -10.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},   // bottom-left corner is the origin
      {{4.0f, 2.0f, 2.0f}, {200.0f, 100.0f, 2.0f}},     // top-right corner, nearer
  };
  for (const Case& c : cases) {
    ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen);
    ExpectNear(camera.ScreenToWorldPoint(c.Screen), c.World);
  }
}

TEST_F(CameraTest, ACameraLookingAlongMinusXHasPlusZToItsRight) {
  Camera& camera = MakeCamera();
  camera.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  camera.GetTransform().SetRotation(Quaternion::LookRotation({-1.0f, 0.0f, 0.0f}));
  // The point is 5 - (-5) = 10 units ahead and 5 to the side, where half the width is 20: 100 + 5
  // / 20 * 100 = 125. A mirrored camera would give 75.
  const Vector3 right = camera.WorldToScreenPoint({-5.0f, 0.0f, 5.0f});
  EXPECT_NEAR(right.z, 10.0f, 1e-3f);
  EXPECT_NEAR(right.x, 125.0f, 1e-3f);
  EXPECT_NEAR(right.y, 50.0f, 1e-3f);
}

TEST_F(CameraTest, OrthographicProjectionAndRays) {
  Camera& camera = MakeCamera();
  camera.SetOrthographic(true);
  // The size is half the height, so the view reaches 5 units up and 10 sideways whatever the
  // depth. The point (5, 2.5) lands at 100 + 5 / 10 * 100 = 150 and 50 + 2.5 / 5 * 50 = 75.
  camera.SetOrthographicSize(5.0f);
  camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  ExpectNear(camera.WorldToScreenPoint({5.0f, 2.5f, 0.0f}), {150.0f, 75.0f, 10.0f});
  const Ray ray = camera.ScreenPointToRay({150.0f, 75.0f, 0.0f});
  ExpectNear(ray.Direction, Vector3::Forward());
  // The ray starts on the near plane, not at the camera, so the distance to z = 0 is 10 less the
  // near distance.
  ExpectNear(ray.GetPoint(10.0f - camera.NearClipPlane()), {5.0f, 2.5f, 0.0f});

  camera.SetOrthographic(false);
  const Ray centre = camera.ScreenPointToRay({100.0f, 50.0f, 0.0f});
  ExpectNear(centre.Direction, Vector3::Forward());
  const Ray corner = camera.ScreenPointToRay({200.0f, 100.0f, 0.0f});
  // One unit ahead, the top-right corner is 1 up and, with the aspect ratio of 2, 2 to the right.
  ExpectNear(corner.Direction, Vector3(2.0f, 1.0f, 1.0f).Normalized());
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledShownOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& ui = MakeCamera("UI");
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  first.GetGameObject().SetTag("MainCamera");
  second.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &first);
  // Disabling the component and, below, deactivating the object must each take a camera out of the
  // choice. They also drop it from AllCameras, which ends with the untagged UI camera alone.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&ui});
}

TEST_F(CameraTest, TheCameraOfALevelBeingDestroyedIsNoLongerMain) {
  GameObject& oldLevel = GameObject::Create("OldLevel");
  Camera& oldCamera = MakeCamera("OldCamera");
  oldCamera.GetGameObject().SetTag("MainCamera");
  // The camera is tied to its level through the parent transform alone, so destroying the level
  // has to reach its children.
  oldCamera.GetTransform().SetParent(&oldLevel.GetTransform());
  GameObject& newLevel = GameObject::Create("NewLevel");
  Camera& newCamera = MakeCamera("NewCamera");
  newCamera.GetGameObject().SetTag("MainCamera");
  newCamera.GetTransform().SetParent(&newLevel.GetTransform());
  EXPECT_EQ(Camera::Main(), &oldCamera);
  // No frame runs before the next checks: the camera must be gone from the queries as soon as
  // Destroy returns.
  Destroy(oldLevel);
  EXPECT_EQ(Camera::Main(), &newCamera);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&newCamera});
  Destroy(newCamera);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_TRUE(Camera::AllCameras().empty());
}

TEST_F(CameraTest, CamerasProjectOntoTheScreensCurrentSize) {
  Camera& camera = MakeCamera();
  ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {100.0f, 50.0f, 10.0f});
  // The camera was made and used at 200 by 100, so a size kept from then would give the old centre
  // here.
  Screen::SetSize(640, 480);
  EXPECT_EQ(camera.PixelWidth(), 640);
  EXPECT_EQ(camera.PixelHeight(), 480);
  ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {320.0f, 240.0f, 10.0f});
  ExpectNear(camera.ScreenPointToRay({320.0f, 240.0f, 0.0f}).Direction, Vector3::Forward());
  EXPECT_EQ(MakeCamera("Late").PixelHeight(), 480);
}

TEST_F(CameraTest, RenderSettingsBelongToTheRunningEngine) {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::Red());
  auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "Sky");
  RenderSettings::SetSkybox(sky);
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::FogColor(), Color::Red());
  EXPECT_EQ(RenderSettings::Skybox(), sky);
  // Null is a valid skybox and clears the one set before.
  RenderSettings::SetSkybox(nullptr);
  EXPECT_EQ(RenderSettings::Skybox(), nullptr);
}

}  // namespace
