/*
 * Casts rays down onto a small scene and checks which collider is hit, where, and which body it
 * belongs to. The fixture builds a terrain with its surface at y = 0 and a crate above it; tests
 * add further objects beside the crate and cast at their x position, so that expected heights
 * follow from simple sums. Table-driven cases cover masks and distance, and the rest cover changes
 * made between casts. Several tests move, disable or create something and cast again with no
 * Frames call between, so the cast itself must pick up the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PhysicsScenes.h"

namespace PhysicsTests {
namespace {

using namespace Engine;

// Googletest builds a new fixture for each test, so the crate that one test moves is back in place
// for the next. The EngineTest base is constructed before this constructor's body creates game
// objects.
class RaycastTest : public TestSupport::EngineTest {
 protected:
  RaycastTest() {
    terrain = &MakeTerrain();
    // A plain box hovering over the terrain on the default layer.
    GameObject& box = GameObject::Create("Crate");
    box.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // The vector holds full edge lengths: centred at y = 5 with height 2, the crate spans y = 4 to
    // 6, and x = -1 to 1.
    crate = &box.AddComponent<BoxCollider>(Vector3{2.0f, 2.0f, 2.0f});
  }
  GameObject* terrain = nullptr;
  BoxCollider* crate = nullptr;
};

struct RayCase {
  const char* Name;
  float MaxDistance;
  std::vector<std::string> Layers;
  bool Everything;
  const char* Expected;  // nullptr: no hit
  // Read only when Expected is set; the rows without a hit leave it at 0.
  float Distance;
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, HonoursMaskAndDistance) {
  const RayCase& c = GetParam();
  LayerMask mask = LayerMask::Nothing();
  for (const std::string& name : c.Layers) {
    // A layer's number is its bit position in the mask, so several names combine with OR.
    mask.Value |= 1u << Layers::NameToLayer(name);
  }
  // Replaces whatever the names put in the mask.
  if (c.Everything) {
    mask = LayerMask::Everything();
  }
  const auto hit = Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, c.MaxDistance, mask);
  if (c.Expected == nullptr) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  // Together these tie the hit to the ray: starting at y = 10 and going straight down, a distance
  // of 4 must give a point at y = 6 and a normal facing up. Neither the terrain nor the crate is
  // expected to have a body.
  EXPECT_EQ(hit->HitCollider->GetGameObject().Name(), c.Expected);
  EXPECT_NEAR(hit->Distance, c.Distance, 1e-3f);
  EXPECT_NEAR(hit->Point.y, 10.0f - c.Distance, 1e-3f);
  EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit->GetRigidBody(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(RayCase{"Everything", Physics::Infinity, {}, true, "Crate", 4.0f},
                      RayCase{"TerrainOnly", 15.0f, {"Terrain"}, false, "Terrain", 10.0f},
                      RayCase{"TerrainTooShort", 9.5f, {"Terrain"}, false, nullptr, 0.0f},
                      RayCase{"DefaultTooShort", 3.9f, {"Default"}, false, nullptr, 0.0f},
                      RayCase{"OtherLayersOnly", 100.0f, {"Ball", "Player"}, false, nullptr, 0.0f},
                      RayCase{"Nothing", 100.0f, {}, false, nullptr, 0.0f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.Name); });

// A frame of many casts (one per flying ball, each after moving its ball) must still see what moved since
// the frame's first cast, on the layers it looks for: the ground under a ball, whether it is a static
// collider, a kinematic body or a child collider of one.
TEST_F(RaycastTest, ACastSeesWhatMovedOnItsLayersSinceAnEarlierCastOfTheSameFrame) {
  struct Case {
    const char* Name;
    bool Kinematic;
    bool ChildCollider;
  };
  const LayerMask ground = LayerMask::FromNames({"Terrain"});
  for (const Case& c : {Case{"static collider", false, false}, Case{"kinematic body", true, false},
                        Case{"child of a kinematic body", true, true}}) {
    SCOPED_TRACE(c.Name);
    GameObject& step = GameObject::Create("Step");
    step.SetLayer(Layers::NameToLayer("Terrain"));
    // With a collider of height 1 centred at 0.5, the top is at y = 1. At x = 6 the step is well
    // clear of the crate, so the casts at x = 0 and x = 6 don't disturb each other.
    step.GetTransform().SetPosition({6.0f, 0.5f, 0.0f});
    if (c.Kinematic) {
      step.AddComponent<RigidBody>().SetKinematic(true);
    }
    GameObject* shaped = &step;
    if (c.ChildCollider) {
      shaped = &GameObject::Create("StepTop");
      shaped->SetLayer(Layers::NameToLayer("Terrain"));
      // Passing false leaves the child's local pose as it is, so it sits at the step's own
      // position and the same heights hold in all three cases.
      shaped->GetTransform().SetParent(&step.GetTransform(), false);
    }
    shaped->AddComponent<BoxCollider>(Vector3{1.0f, 1.0f, 1.0f});
    Frames(1);
    // The frame's first casts, on other layers and on this one.
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down()).has_value());
    auto hit = Physics::Raycast({6.0f, 10.0f, 0.0f}, Vector3::Down(), 15.0f, ground);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.y, 1.0f, 1e-3f);
    // A ball moves and casts; then the step rises and the next ball casts.
    crate->GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    // Passes through the crate, which is not in this mask, and reaches the terrain. It falls
    // between the crate's move and the step's, so the step's move has to be noticed after a cast
    // that already followed another move in this frame.
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down(), 15.0f, ground).has_value());
    step.GetTransform().SetPosition({6.0f, 2.5f, 0.0f});
    hit = Physics::Raycast({6.0f, 10.0f, 0.0f}, Vector3::Down(), 15.0f, ground);
    ASSERT_TRUE(hit.has_value());
    // In the child case the collider's own object is expected, not the parent that carries the
    // body and was moved. The top is now at 2.5 + 0.5 = 3.
    EXPECT_EQ(&hit->GetCollider()->GetGameObject(), shaped);
    EXPECT_NEAR(hit->Point.y, 3.0f, 1e-3f);
    // Moved aside within the frame, it is no longer under the ray.
    step.GetTransform().SetPosition({9.0f, 2.5f, 0.0f});
    hit = Physics::Raycast({6.0f, 10.0f, 0.0f}, Vector3::Down(), 15.0f, ground);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->HitCollider->GetGameObject().Name(), "Terrain");
    Destroy(step);
    Frames(1);
  }
}

// No frame runs between creating the ball and casting, nor between disabling its collider and
// casting again. The ball's top is at 1 + 0.5 = 1.5, hence the distance 10 - 1.5 = 8.5; once it is
// disabled the ray reaches the terrain below.
TEST_F(RaycastTest, SeesObjectsMadeThisFrameAndSkipsDisabledColliders) {
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  auto& sphere = ball.AddComponent<SphereCollider>(0.5f);
  auto hit = Physics::Raycast({3.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->GetCollider(), &sphere);
  EXPECT_NEAR(hit->Distance, 8.5f, 1e-3f);
  sphere.SetEnabled(false);
  hit = Physics::Raycast({3.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->HitCollider->GetGameObject().Name(), "Terrain");
}

// The arm sits at x = -4 + 2 = -2, while the body's own sphere ends at x = -3.5, so the ray at x =
// -2 can meet just the arm. The hit must name the child's collider but the parent's body. The
// arm's top is 2 + 0.5 = 2.5, and 4.5 after the body rises by 2.
TEST_F(RaycastTest, NamesTheChildColliderOfACompoundBody) {
  GameObject& body = GameObject::Create("Body");
  body.GetTransform().SetPosition({-4.0f, 2.0f, 0.0f});
  auto& rigid = body.AddComponent<RigidBody>();
  rigid.SetKinematic(true);
  body.AddComponent<SphereCollider>(0.5f);
  GameObject& arm = GameObject::Create("Arm");
  arm.GetTransform().SetParent(&body.GetTransform(), false);
  arm.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto& armBox = arm.AddComponent<BoxCollider>(Vector3{1.0f, 1.0f, 1.0f});
  const auto hit = Physics::Raycast({-2.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->GetCollider(), &armBox);
  EXPECT_EQ(hit->GetRigidBody(), &rigid);
  EXPECT_NEAR(hit->Point.y, 2.5f, 1e-3f);
  // The kinematic body carries its child along.
  body.GetTransform().SetPosition({-4.0f, 4.0f, 0.0f});
  const auto moved = Physics::Raycast({-2.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(moved.has_value());
  EXPECT_NEAR(moved->Point.y, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, AHitKeptAcrossFramesForgetsItsDestroyedColliderAndBody) {
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  ball.AddComponent<RigidBody>().SetKinematic(true);
  ball.AddComponent<SphereCollider>(0.5f);
  const auto hit = Physics::Raycast({3.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  // Without this check the null body expected at the end could have been null from the start.
  ASSERT_NE(hit->GetRigidBody(), nullptr);
  Destroy(ball);
  // The hit is kept as a value while frames run, so that the destruction takes effect; its
  // references must then read as null instead of pointing at freed objects.
  Frames(2);
  EXPECT_EQ(hit->GetCollider(), nullptr);
  EXPECT_EQ(hit->GetRigidBody(), nullptr);
  EXPECT_FALSE(hit->HitCollider);
}

// The collider belongs to the nearest enabled body going up from its own object. With the wheel's
// body disabled that is the cart's, with it enabled the wheel's own, and with both disabled there
// is none.
TEST_F(RaycastTest, AttachedBodyIsTheOneTheSimulationMovesTheColliderWith) {
  GameObject& cart = GameObject::Create("Cart");
  cart.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  auto& cartBody = cart.AddComponent<RigidBody>();
  cartBody.SetKinematic(true);
  GameObject& wheel = GameObject::Create("Wheel");
  wheel.GetTransform().SetParent(&cart.GetTransform(), false);
  auto& wheelBody = wheel.AddComponent<RigidBody>();
  wheelBody.SetKinematic(true);
  wheelBody.SetEnabled(false);
  auto& sphere = wheel.AddComponent<SphereCollider>(0.5f);

  EXPECT_EQ(sphere.AttachedRigidBody(), &cartBody);
  const auto hit = Physics::Raycast({3.0f, 10.0f, 0.0f}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->GetCollider(), &sphere);
  EXPECT_EQ(hit->GetRigidBody(), &cartBody);

  wheelBody.SetEnabled(true);
  EXPECT_EQ(sphere.AttachedRigidBody(), &wheelBody);
  cartBody.SetEnabled(false);
  wheelBody.SetEnabled(false);
  EXPECT_EQ(sphere.AttachedRigidBody(), nullptr);
  // A disabled collider still reports the body it would move with.
  sphere.SetEnabled(false);
  cartBody.SetEnabled(true);
  EXPECT_EQ(sphere.AttachedRigidBody(), &cartBody);
}

// No direction, no length and a negative length each give an empty result, though the crate lies
// straight below the origin of these rays.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::Zero()).has_value());
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down(), 0.0f).has_value());
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::Down(), -5.0f).has_value());
}

}  // namespace
}  // namespace PhysicsTests
