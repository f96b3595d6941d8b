/*
 * Checks how a rigid body answers to constraints, forces, gravity, drag and sleep, and how it
 * trades places with its transform when kinematic. The tests spawn balls with gravity switched
 * off, change a few settings, run a number of frames and then compare transform and velocity with
 * hand-worked values. Several tests repeat the same push with the restriction lifted, which proves
 * that the push was strong enough to matter.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PhysicsScenes.h"

namespace PhysicsTests {
namespace {

using namespace Engine;

class RigidBodyTest : public TestSupport::EngineTest {
 protected:
  // Turns gravity off so that a ball moves just by what the test does to it. The ball prefab must
  // carry a RigidBody, as the pointer is dereferenced unchecked. The reference is valid as long as
  // the spawned object lives.
  RigidBody& Floating(const Vector3& position) {
    GameObject& object = Instantiate(BallPrefab(), position);
    auto& body = *object.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    return body;
  }
};

// The x axis is attacked in four ways: impulse, direct velocity, velocity change and a collision.
// The y and z parts of the first impulse must still act, so freezing one axis may not stop the
// whole body.
TEST_F(RigidBodyTest, FrozenXHoldsUnderImpulsesVelocitiesAndContactsUntilReleased) {
  RigidBody& keeper = Floating({0.0f, 2.0f, 0.0f});
  keeper.SetConstraints(RigidBodyConstraints::FreezePositionX);
  keeper.AddForce({5.0f, 0.5f, 1.0f}, ForceMode::Impulse);
  keeper.SetVelocity(keeper.Velocity() + Vector3{4.0f, 0.0f, 0.0f});
  keeper.AddForce({-2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  // A ball rolling in along x strikes it.
  RigidBody& striker = Floating({-3.0f, 2.0f, 0.0f});
  // At 10 units per second the striker covers the 3 units between the centres in under 0.3 s, well
  // within the 30 frames. The contact count below confirms that it arrived.
  striker.SetVelocity({10.0f, 0.0f, 0.0f});
  Frames(30);
  const Vector3 p = keeper.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_GT(p.z, 0.3f);
  EXPECT_GT(p.y, 2.1f);
  EXPECT_FLOAT_EQ(keeper.Velocity().x, 0.0f);
  EXPECT_GE(keeper.GetComponent<ContactRecorder>()->Entries.size(), 1u);

  keeper.SetConstraints(RigidBodyConstraints::None);
  keeper.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  Frames(30);
  EXPECT_GT(keeper.GetTransform().Position().x, 1.0f);
}

TEST_F(RigidBodyTest, FrozenRotationHoldsUnderTorque) {
  RigidBody& body = Floating({0.0f, 2.0f, 0.0f});
  body.SetConstraints(RigidBodyConstraints::FreezeRotation);
  body.AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::Impulse);
  Frames(20);
  // Compared exactly, since a frozen rotation should not drift even slightly.
  EXPECT_EQ(body.GetTransform().Rotation(), Quaternion::Identity());
  body.SetConstraints(RigidBodyConstraints::None);
  body.AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::Impulse);
  Frames(20);
  EXPECT_GT(Quaternion::Angle(body.GetTransform().Rotation(), Quaternion::Identity()), 10.0f);
}

TEST_F(RigidBodyTest, KinematicFollowsItsTransformAndIgnoresForces) {
  RigidBody& body = Floating({0.0f, 2.0f, 0.0f});
  body.SetKinematic(true);
  // Gravity is switched back on so that the test shows a kinematic body ignoring it along with the
  // impulse.
  body.SetUseGravity(true);
  body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
  body.GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
  Frames(10);
  EXPECT_EQ(body.GetTransform().Position(), (Vector3{1.0f, 3.0f, 0.0f}));
  EXPECT_NEAR(body.Position().y, 3.0f, 1e-5f);
}

// Ten steps of 0.3 carry the body to x = 3 at a fair speed. That motion must not turn into
// velocity on the switch, so x stays at 3 while the impulse alone moves it along z: 2 units per
// second for half a second gives 1.
TEST_F(RigidBodyTest, TurningDynamicStartsFromRestAtTheTransform) {
  RigidBody& body = Floating({0.0f, 2.0f, 0.0f});
  body.SetKinematic(true);
  for (int i = 0; i < 10; ++i) {
    body.GetTransform().Translate({0.3f, 0.0f, 0.0f});
    Frames(1);
  }
  body.SetKinematic(false);
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
  body.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::Impulse);
  Frames(30);
  const Vector3 p = body.GetTransform().Position();
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, 1.0f, 0.05f);
}

// The four balls stand 5 units apart so that they cannot touch. There is no terrain, so the
// falling one drops freely past y = 0.
TEST_F(RigidBodyTest, GravityFlagAndDrag) {
  RigidBody& floating = Floating({0.0f, 2.0f, 0.0f});
  RigidBody& falling = Floating({5.0f, 2.0f, 0.0f});
  falling.SetUseGravity(true);
  RigidBody& dragged = Floating({-5.0f, 2.0f, 0.0f});
  // Over the 50 steps this brings the speed from 4 down to about 0.56, while the undragged ball
  // keeps its 4.
  dragged.SetDrag(2.0f);
  dragged.SetVelocity({0.0f, 0.0f, 4.0f});
  RigidBody& free = Floating({-10.0f, 2.0f, 0.0f});
  free.SetVelocity({0.0f, 0.0f, 4.0f});
  Frames(60);
  EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 2.0f);
  // One second of free fall.
  EXPECT_NEAR(falling.GetTransform().Position().y, 2.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(free.Velocity().z, 4.0f, 1e-4f);
  // v / (1 + 2·0.02) per step over 50 steps.
  EXPECT_NEAR(dragged.Velocity().z, 4.0f * std::pow(1.0f / 1.04f, 50.0f), 0.01f);
}

TEST_F(RigidBodyTest, SleepAndWakeUp) {
  MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 0.5f, 0.0f});
  auto& body = *ball.GetComponent<RigidBody>();
  // Lets the ball settle on the ground first. The sleep flag is then read straight after each
  // call, without a frame in between.
  Frames(5);
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
}

}  // namespace
}  // namespace PhysicsTests
