/*
 * Runs whole physics scenes for seconds of simulated time: a ball dropped on terrain, and a
 * ragdoll that falls, is thrown, or stands kinematic until launched. The ragdoll tests record the
 * distance between the two bodies of each joint at the start and compare later measurements with
 * it, so a joint that gives way shows up as stretch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PhysicsScenes.h"

namespace PhysicsTests {
namespace {

using namespace Engine;

class SceneTest : public TestSupport::EngineTest {};

// Exactly one entry after 300 frames means a contact is recorded when it begins, not again for
// each step the ball lies there, and that the ball does not bounce off and land again. Both sides
// must record it, each naming the other.
TEST_F(SceneTest, BallDroppedOnTerrainReportsOneContactAndComesToRest) {
  GameObject& terrain = MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 4.0f, 0.0f});
  Frames(300);
  const auto& entries = ball.GetComponent<ContactRecorder>()->Entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().Other, "Terrain");
  EXPECT_FALSE(entries.front().OtherHasBody);
  // Speed at impact after falling 3.5 units.
  EXPECT_NEAR(entries.front().RelativeVelocity.Magnitude(), std::sqrt(2.0f * 9.81f * 3.5f), 0.5f);
  ASSERT_EQ(terrain.GetComponent<ContactRecorder>()->Entries.size(), 1u);
  EXPECT_EQ(terrain.GetComponent<ContactRecorder>()->Entries.front().Other, "Ball");
  EXPECT_TRUE(terrain.GetComponent<ContactRecorder>()->Entries.front().OtherHasBody);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_LT(ball.GetComponent<RigidBody>()->Velocity().Magnitude(), 0.05f);
}

// Distances between joined bodies, in the order of the pairs they were measured from.
struct Distances {
  std::vector<float> Values;
};

Distances Measure(const std::vector<JoinedPair>& pairs) {
  Distances d;
  for (const JoinedPair& p : pairs) {
    d.Values.push_back(
        Vector3::Distance(p.Own->GetTransform().Position(), p.Connected->GetTransform().Position()));
  }
  return d;
}

// Returns the largest change of any pair in either direction: rest {0.5, 0.4} and now {0.52, 0.37}
// give 0.03. Both must come from the same pairs in the same order, and now must be at least as
// long as rest. With no pairs the result is 0, which is why the pair count is asserted beforehand
// in the falling test.
float WorstStretch(const Distances& rest, const Distances& now) {
  float worst = 0.0f;
  for (std::size_t i = 0; i < rest.Values.size(); ++i) {
    worst = std::max(worst, std::abs(now.Values[i] - rest.Values[i]));
  }
  return worst;
}

TEST_F(SceneTest, RagdollFallsIsThrownAndStaysJoined) {
  MakeTerrain();
  GameObject& ragdoll = Instantiate(RagdollPrefab(), {0.0f, 1.0f, 0.0f});
  const auto pairs = JointsOf(ragdoll);
  const auto bodies = ragdoll.GetComponentsInChildren<RigidBody>();
  ASSERT_EQ(bodies.size(), 11u);
  // Ten joints are the fewest that can hold eleven bodies together in one piece.
  ASSERT_EQ(pairs.size(), 10u);
  const Distances rest = Measure(pairs);
  Transform& pelvis = *ragdoll.GetTransform().Find("Pelvis");
  const float startY = pelvis.Position().y;

  Frames(120);
  EXPECT_LT(pelvis.Position().y, startY - 0.5f);
  EXPECT_LT(WorstStretch(rest, Measure(pairs)), 0.05f);
  int touchingGround = 0;
  for (RigidBody* body : bodies) {
    touchingGround += body->GetComponent<ContactRecorder>()->CountWith("Terrain") > 0 ? 1 : 0;
  }
  EXPECT_GT(touchingGround, 0);

  // Thrown up and along z as the goalkeeper is: every body's velocity reset, then one impulse each.
  for (RigidBody* body : bodies) {
    body->SetVelocity(Vector3::Zero());
    // Scaling by mass gives heavy and light bodies the same change of speed, (0, 6, 4). An equal
    // impulse would throw the light ones faster and strain the joints.
    body->AddForce(Vector3{0.0f, 6.0f, 4.0f} * body->Mass(), ForceMode::Impulse);
  }
  const float thrownFromZ = pelvis.Position().z;
  float worst = 0.0f;
  // Measures after each single frame, because a joint that stretches in flight and snaps back
  // would be missed by one check at the end.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    worst = std::max(worst, WorstStretch(rest, Measure(pairs)));
  }
  EXPECT_GT(pelvis.Position().z, thrownFromZ + 2.0f);
  EXPECT_LT(worst, 0.05f);
  for (RigidBody* body : bodies) {
    // A small allowance for contact depth; anything lower has gone through the ground.
    EXPECT_GT(body->GetTransform().Position().y, -0.05f) << body->GetGameObject().Name();
  }
}

TEST_F(SceneTest, RagdollStandsKinematicUntilLaunched) {
  MakeTerrain();
  GameObject& ragdoll = Instantiate(RagdollPrefab(), {0.0f, 0.0f, 0.0f});
  const auto bodies = ragdoll.GetComponentsInChildren<RigidBody>();
  for (RigidBody* body : bodies) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& pelvis = *ragdoll.GetTransform().Find("Pelvis");
  const Distances rest = Measure(JointsOf(ragdoll));
  // Set while the body is kinematic, the constraint must still hold after the launch, which pushes
  // all bodies along x at 2 units per second.
  pelvis.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezePositionX);
  Frames(30);
  // Exact on purpose: a kinematic ragdoll without gravity has no reason to move at all.
  EXPECT_EQ(pelvis.Position(), (Vector3{0.0f, 1.0f, 0.0f}));
  for (RigidBody* body : bodies) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
    // VelocityChange ignores mass, so the parts leave together, as with the mass-scaled impulse in
    // the test above.
    body->AddForce({2.0f, 5.0f, 3.0f}, ForceMode::VelocityChange);
  }
  Frames(60);
  EXPECT_FLOAT_EQ(pelvis.Position().x, 0.0f);
  EXPECT_GT(pelvis.Position().z, 1.0f);
  EXPECT_LT(WorstStretch(rest, Measure(JointsOf(ragdoll))), 0.05f);
}

}  // namespace
}  // namespace PhysicsTests
