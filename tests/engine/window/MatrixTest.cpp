// The GL backend's projection agrees with the model's camera: a world point lands on the same pixel.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/window/Matrix.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class MatrixTest : public TestSupport::EngineTest {
 protected:
};

TEST_F(MatrixTest, ProjectionMatchesWorldToScreenPoint) {
  // WorldToScreenPoint answers in pixels of this screen, so the same 540 and 960 turn clip
  // coordinates into pixels below.
  Screen::SetSize(540, 960);
  GameObject& eye = GameObject::Create("Camera");
  Camera& camera = eye.AddComponent<Camera>();
  eye.GetTransform().SetPosition({1.0f, 3.0f, -8.0f});
  eye.GetTransform().LookAt({0.0f, 1.0f, 2.0f});
  // The first point is the one the camera looks at and belongs in the middle of the screen; the
  // others lie off the axis.
  const Vector3 points[] = {{0, 1, 2}, {2, 0, 0}, {-3, 2, 5}, {0.5f, -1, 10}};
  for (bool orthographic : {false, true}) {
    camera.SetOrthographic(orthographic);
    const Matrix projection = orthographic
                                  ? Matrix::Orthographic(camera.OrthographicSize(), camera.Aspect(),
                                                         camera.NearClipPlane(), camera.FarClipPlane())
                                  : Matrix::Perspective(camera.FieldOfView(), camera.Aspect(),
                                                        camera.NearClipPlane(), camera.FarClipPlane());
    // The view is the right-hand factor because it applies first: world to camera, then camera to
    // clip space.
    const Matrix viewProjection =
        projection * Matrix::View(eye.GetTransform().Position(), eye.GetTransform().Rotation());
    for (const Vector3& p : points) {
      const Vector3 ndc = viewProjection.MultiplyPoint(p);
      const Vector3 screen = camera.WorldToScreenPoint(p);
      // Clip coordinates run from -1 to 1 across the screen: x = 0 gives (0 + 1) * 0.5 * 540 =
      // 270, the middle.
      EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 540.0f, screen.x, 1e-2f) << orthographic;
      EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 960.0f, screen.y, 1e-2f) << orthographic;
      // Depths strictly inside -1 and 1 lie between the near and far planes.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
  }
}

TEST_F(MatrixTest, WorldMatrixFollowsTheParents) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  parent.GetTransform().SetPosition({1, 2, 3});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Three different coordinates, so a wrong order of scale, turn and move would show. For y: -1 is
  // doubled to -2, the turn about y keeps it, and the parent's 2 brings it to 0.
  const Vector3 local{0.5f, -1.0f, 2.0f};
  const Vector3 expected = child.GetTransform().TransformPoint(local);
  const Vector3 actual = Matrix::World(child.GetTransform()).MultiplyPoint(local);
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace
