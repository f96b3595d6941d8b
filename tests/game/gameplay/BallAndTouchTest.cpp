/*
 * Drives a whole game scene step by step and checks how balls fly and get stopped, how effects are
 * pooled, how the camera shakes and how a drag throws the goalkeeper's ragdoll. A test calls Start
 * with level data, then waits for the setup, since the ball list is empty until then; Launch or a
 * first drag sets the level going. Ball results gather in the inherited Stops list. One derived
 * fixture switches gravity off, so that a throw can be read straight from the velocities; the
 * other keeps it on to watch the ragdoll land and sleep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/feels/GameCamera.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/TouchManager.h"
#include "game/managers/UIManager.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/tuto/TutoSwerveUI.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

class BallAndTouchTest : public GameSceneTest {
 protected:
  // Needs WaitForSetup or Launch first: until the level has set itself up there is no ball to
  // index.
  Gameplay::Ball& BallOf(std::size_t index) { return *CurrentLevel().AllBalls().at(index); }

  // A dynamic, weightless body tagged as the goalkeeper, at `where`.
  Engine::GameObject& Blocker(const Engine::Vector3& where) {
    Engine::GameObject& object = Engine::GameObject::Create("Blocker");
    object.SetTag("Player");
    object.SetLayer(Engine::Layers::NameToLayer("Player"));
    object.GetTransform().SetPosition(where);
    auto& body = object.AddComponent<Engine::RigidBody>();
    // With gravity on, the body would fall off the ball's path before the ball got there.
    body.SetUseGravity(false);
    object.AddComponent<Engine::SphereCollider>(0.3f);
    return object;
  }
};

TEST_F(BallAndTouchTest, ASlowedFlightArrivesLaterThanItsTravelTime) {
  Scene::ShotData shot = Shot(0, 1.0f);
  shot.StartSlowMotion = 0.5f;
  shot.MinTimeScale = 0.2f;
  Start({Level("Slow", {shot})});
  Launch();
  Gameplay::Ball& ball = BallOf(0);
  // The shot waits out its StartTime of 0.1 s first, so the flight is timed from the first step in
  // which the ball has moved, not from Launch.
  ASSERT_TRUE(StepUntil([&ball] { return ball.InternalTime() > 0.0f; }, 200));
  const double kicked = Runtime->Time().Time;
  // The altitude line runs from the ball straight down to the "Terrain" ground, the marker just above it.
  Steps(10);
  ASSERT_EQ(ball.AltitudeLine->PositionCount(), 2);
  EXPECT_EQ(ball.AltitudeLine->GetPosition(0), ball.GetTransform().Position());
  EXPECT_NEAR(ball.AltitudeLine->GetPosition(1).y, 0.0f, 1e-3f);
  EXPECT_NEAR(ball.AltitudeLine->GetPosition(1).x, ball.GetTransform().Position().x, 1e-4f);
  EXPECT_NEAR(ball.GroundVisualizer->Position().y, 0.01f, 1e-3f);
  EXPECT_TRUE(ball.GroundVisualizer->GetGameObject().ActiveSelf());
  // Begins at full speed and is lowered by the predicate below, which samples the scale each time
  // it runs, before it asks whether the flight is over.
  float lowest = 1.0f;
  ASSERT_TRUE(StepUntil(
      [&] {
        lowest = std::min(lowest, ball.TimeScale());
        return ball.DeadBall();
      },
      600));
  const double flight = Runtime->Time().Time - kicked;
  EXPECT_GT(flight, 1.2);
  // The travel time is 1 s and slowing starts at 0.5. Even if the whole second half ran at the
  // floor of 0.2, the flight would take 0.5 + 0.5 / 0.2 = 3.0 s, so 3.5 leaves slack.
  EXPECT_LT(flight, 1.0 + 0.5 / 0.2);
  EXPECT_NEAR(lowest, 0.2f, 0.05f);
  EXPECT_GE(lowest, 0.2f - 1e-6f);
  // Exactly one result, and not a save: nobody touched the ball.
  EXPECT_EQ(Stops, (std::vector<bool>{false}));
}

TEST_F(BallAndTouchTest, TheGoalkeeperCanOnlyStopABallInItsSlowMotionPhase) {
  Scene::ShotData shot = Shot(0, 1.0f);
  // No arc: start and target share y = 1 and z = 0, so the path is a straight line on which the
  // two bodies can be placed by fraction alone.
  shot.CurveAltAmount = 0.0f;
  shot.Start = {-12.0f, 1.0f, 0.0f};
  shot.Target = {0.3f, 1.0f, 0.0f};
  shot.StartSlowMotion = 0.7f;
  Start({Level("Early", {shot})});
  WaitForSetup();
  // One body on the path at 30 % of the way, one at 85 %.
  Blocker({-12.0f + 12.3f * 0.3f, 1.0f, 0.0f});
  // The path is 12.3 long, which puts this body at x = -1.545 and the early one at x = -8.31. Slow
  // motion starts at 0.7, between the two fractions.
  Blocker({-12.0f + 12.3f * 0.85f, 1.0f, 0.0f});
  CurrentLevel().Launch();
  Gameplay::Ball& ball = BallOf(0);
  // 0.45 lies beyond the early body at 0.3 and still short of the slow phase at 0.7, so the ball
  // must be alive with its collider off.
  ASSERT_TRUE(StepUntil([&ball] { return ball.InternalTime() > 0.45f; }, 400));
  EXPECT_FALSE(ball.DeadBall()) << "passed the early body untouched";
  EXPECT_FALSE(ball.Collider()->Enabled());
  ASSERT_TRUE(StepUntil([&ball] { return ball.DeadBall(); }, 400));
  EXPECT_EQ(Stops, (std::vector<bool>{true}));
  EXPECT_LT(ball.InternalTime(), 1.0f);
  // Together with the bound above, this places the stop inside the slow phase, which only the body
  // at 85 % can explain.
  EXPECT_GE(ball.InternalTime(), 0.7f);
}

TEST_F(BallAndTouchTest, APoolWithEveryInstanceBusyGrowsByExactlyOne) {
  Start({Level("Pool", {Shot(0)})});
  Managers::ParticleManager& particles = Managers::GameGraph::ParticlesManager();
  ASSERT_EQ(particles.Pool("Stop").size(), 2u);
  std::vector<Managers::PoolParticle*> played;
  // Start fills each pool with two instances. The first two plays take both, and the third finds
  // none free and adds one.
  for (int i = 0; i < 3; ++i) {
    played.push_back(particles.PlayParticle("Stop", {1, 2, 3}, Engine::Quaternion::Identity(), nullptr));
  }
  EXPECT_EQ(particles.Pool("Stop").size(), 3u);
  EXPECT_NE(played[0], played[1]);
  EXPECT_NE(played[2], played[0]);
  EXPECT_NE(played[2], played[1]);
  // An unknown effect name yields a null pointer and must not leave a filled pool behind.
  EXPECT_EQ(particles.PlayParticle("Nothing", {}, Engine::Quaternion::Identity(), nullptr), nullptr);
  EXPECT_EQ(particles.Pool("Nothing").size(), 0u);
  // Stopped effects go back to their pool and are used again.
  Steps(120);
  for (const auto& p : particles.Pool("Stop")) {
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
  }
  // With all three instances idle again, another play has to reuse one, so the size stays at 3.
  particles.PlayParticle("Stop", {}, Engine::Quaternion::Identity(), nullptr);
  EXPECT_EQ(particles.Pool("Stop").size(), 3u);
}

TEST_F(BallAndTouchTest, ASecondCameraHitShakesOnFromWhereTheFirstLeftTheCamera) {
  Start({Level("Shake", {Shot(0)})});
  WaitForSetup();
  Feels::GameCamera& camera = *CurrentLevel().Camera();
  // Fixes the duration, so that the timing check at the end has a known 0.5 s to compare with.
  camera.ShakeTime = 0.5f;
  const Engine::Vector3 home = camera.GetTransform().Position();
  camera.OnShake();
  Steps(12);
  const Engine::Vector3 displaced = camera.GetTransform().Position();
  EXPECT_NE(displaced, home);
  // The shake moves the camera in y and z only; x must stay exactly equal, with no tolerance.
  EXPECT_EQ(displaced.x, home.x);
  // A ball flying into the camera: a second shake from the displaced point, and the ball vanishes.
  Gameplay::Ball& ball = BallOf(0);
  // The level is never launched in this test, so the ball is shown by hand; finding it inactive
  // afterwards then proves that the hit hid it.
  ball.Body->SetActive(true);
  Engine::Collision hit(Engine::Ref<Engine::Collider>(ball.Collider()),
                        Engine::Ref<Engine::GameObject>(ball.GetGameObject()),
                        Engine::Ref<Engine::RigidBody>(ball.RigidBody()), Engine::Vector3(5, 0, 0), {});
  // The collision is handed straight to the camera with the ball as the other party, so no flight
  // or physics contact is needed.
  Engine::World::Current().SendCollisionEnter(camera.GetGameObject(), hit);
  EXPECT_FALSE(ball.Body->ActiveSelf());
  EXPECT_TRUE(ball.DeadBall());
  const double started = Runtime->Time().Time;
  ASSERT_TRUE(StepUntil([&camera] { return camera.ShakeProgress() >= 1.0f; }, 100));
  // The full 0.5 s counts from the second hit. Had the first shake simply run on, it would have
  // ended about 12 steps sooner.
  EXPECT_NEAR(Runtime->Time().Time - started, 0.5, 0.04);
  const Engine::Vector3 end = camera.GetTransform().Position();
  // The end point is the displaced position, not home: the second shake takes its origin from
  // wherever the camera is when it starts.
  EXPECT_NEAR(end.y, displaced.y, 1e-5f);
  EXPECT_NEAR(end.z, displaced.z, 1e-5f);
}

// Weightless fixture for drags: with no gravity, a body keeps the velocity a throw gave it until a
// test reads or clears it.
class TouchAimingTest : public BallAndTouchTest {
 protected:
  // Drag length in screen pixels that gives a throw of full JumpPower; the three-radii case shows
  // that a longer drag gives no more.
  static constexpr float Radius = 140.0f;
  void SetUp() override {
    Engine::Physics::SetGravity(Engine::Vector3::Zero());
    Start({Level("Aim", {Shot(3)})});
    WaitForSetup();
  }
  // Holds the finger for `frames` frames at each point in turn, then lifts it and lets a few steps pass.
  void Drag(const std::vector<Engine::Vector2>& points, int frames) {
    // The point list must not be empty, as the first point is the press. The steps after the
    // release let the game read it and apply the impulse before the caller looks at velocities.
    Engine::VirtualFinger finger;
    finger.Press(points.front());
    Steps(frames);
    for (std::size_t i = 1; i < points.size(); ++i) {
      finger.MoveTo(points[i]);
      Steps(frames);
    }
    finger.Release();
    Steps(5);
  }
  Gameplay::Player& Keeper() { return *CurrentLevel().Player; }
};

TEST_F(TouchAimingTest, DragsThrowEveryBodyAlongTheDragInTheGoalPlane) {
  struct Case {
    std::string Name;
    std::vector<Engine::Vector2> Points;
    int Frames;
    Engine::Vector3 Velocity;  // in JumpPower per unit mass
  };
  // Screen up becomes world y and screen right becomes world z, while x stays zero. The tap stands
  // last because a tap does nothing while the tutorial hint is up; the first case, a real drag,
  // has closed it by then.
  const std::vector<Case> cases = {
      {"one radius up", {{500, 500}, {500, 500 + Radius}}, 4, {0, 1, 0}},
      {"three radii right",
       {{500, 500}, {500 + Radius, 500}, {500 + 2 * Radius, 500}, {500 + 3 * Radius, 500}},
       4,
       {0, 0, 1}},
      {"a one-step tap", {{500, 500}}, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Drag(c.Points, c.Frames);
    const float power = Keeper().JumpPower;
    for (const auto& body : Keeper().Bodies()) {
      const Engine::Vector3 v = body->Velocity();
      EXPECT_NEAR(v.x, c.Velocity.x * power, 0.05f * power);
      EXPECT_NEAR(v.y, c.Velocity.y * power, 0.05f * power);
      EXPECT_NEAR(v.z, c.Velocity.z * power, 0.05f * power);
      // Without gravity or this reset, the speed from one case would carry over into the next, and
      // the tap could not show zero.
      body->SetVelocity(Engine::Vector3::Zero());
    }
    EXPECT_FALSE(Keeper().TrajectoryLine->GetGameObject().ActiveSelf());
  }
}

// No finger is pressed, so the mouse alone must produce the drag. One radius to the left has to
// give full power towards negative z.
TEST_F(TouchAimingTest, WithNoTouchDownTheHeldMouseButtonDrags) {
  Engine::VirtualMouse::Press({400, 300});
  Steps(4);
  Engine::VirtualMouse::MoveTo({400 - Radius, 300});
  Steps(4);
  Engine::VirtualMouse::Release({400 - Radius, 300});
  Steps(5);
  const float power = Keeper().JumpPower;
  for (const auto& body : Keeper().Bodies()) {
    const Engine::Vector3 v = body->Velocity();
    EXPECT_NEAR(v.y, 0.0f, 0.05f * power);
    EXPECT_NEAR(v.z, -power, 0.05f * power);
  }
}

TEST_F(TouchAimingTest, TheFirstTouchOpensTheLevelWindowAndStartsTheCountDownOnce) {
  EXPECT_TRUE(Gameplay::Player::FirstTouch());
  // The drag is 100 pixels long, less than Radius, yet enough to count as the first one.
  Drag({{300, 300}, {300, 400}}, 3);
  EXPECT_FALSE(Gameplay::Player::FirstTouch());
  // The drag itself does not launch the level; that happens only once the count-down has run out,
  // within the 600 steps below.
  EXPECT_FALSE(CurrentLevel().Started());
  ASSERT_TRUE(StepUntil([this] { return CurrentLevel().Started(); }, 600))
      << "the count-down launches the level";
  Drag({{300, 300}, {300, 400}}, 3);
  EXPECT_TRUE(CurrentLevel().Started());
}

// The ragdoll under gravity: thrown, it lands, comes to rest and sleeps; a release then throws it at once.
class RestingKeeperTest : public BallAndTouchTest {
 protected:
  void SetUp() override {
    Start({Level("Rest", {Shot(3)})});
    WaitForSetup();
    // Frees the ragdoll directly, so these tests need no tutorial drag and no running level.
    Keeper().ActiveRagdoll(true);
  }
  Gameplay::Player& Keeper() { return *CurrentLevel().Player; }
  bool Asleep() {
    const auto& bodies = Keeper().Bodies();
    // Every body must sleep for the ragdoll to count as asleep; one limb still awake makes this
    // false.
    return std::all_of(bodies.begin(), bodies.end(), [](const auto& body) { return body->IsSleeping(); });
  }
  void Throw(const Engine::Vector3& impulse) {
    for (const auto& body : Keeper().Bodies()) {
      // Old motion is cleared first, so the impulse alone decides the speed. Each body gets the
      // same impulse, not a share of it.
      body->SetVelocity(Engine::Vector3::Zero());
      body->AddForce(impulse, Engine::ForceMode::Impulse);
    }
  }
};

TEST_F(RestingKeeperTest, TheRagdollLyingAtRestFallsAsleep) {
  // Each dive lands it in another pose; a pose held still sleeps within two seconds of settling.
  const std::vector<Engine::Vector3> dives = {{0, 0, 0}, {0, 9, 0}, {0, 4, 8},  {0, 6, -9},
                                              {0, 1, 5}, {0, 8, 3}, {0, 3, -2}, {0, 9, -9}};
  for (const Engine::Vector3& dive : dives) {
    SCOPED_TRACE(testing::Message() << "dive (" << dive.y << ", " << dive.z << ")");
    Throw(dive);
    // One step after the throw the ragdoll must be awake; otherwise the wait below could be met at
    // once by the sleep left over from the previous dive.
    Steps(1);
    EXPECT_FALSE(Asleep());
    EXPECT_TRUE(StepUntil([this] { return Asleep(); }, 8 * 60));
  }
}

TEST_F(RestingKeeperTest, AStraightUpDiveStaysAwakeThroughItsSlowApex) {
  ASSERT_TRUE(StepUntil([this] { return Asleep(); }, 10 * 60));
  // Measured only once the ragdoll sleeps, as this height is the baseline for every airborne check
  // below.
  const float rest = Keeper().RagdollRoot->GetTransform().Position().y;
  for (const float power : {Keeper().JumpPower, 5.0f}) {
    SCOPED_TRACE(testing::Message() << "impulse " << power);
    Throw({0.0f, power, 0.0f});
    float highest = rest;
    int airborne = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
      Steps(1);
      const float y = Keeper().RagdollRoot->GetTransform().Position().y;
      highest = std::max(highest, y);
      // At the apex the speed passes through nearly zero, which a test of speed alone would take
      // for rest. Frames within 0.2 of the resting height are left out, since there the ragdoll
      // may rightly sleep.
      if (y > rest + 0.2f) {
        ++airborne;
        EXPECT_FALSE(Asleep()) << "asleep in the air, frame " << frame;
      }
    }
    EXPECT_GT(highest, rest + 0.5f);
    // Guards the loop above: with hardly any airborne frames, its sleep check would pass without
    // having tested anything.
    EXPECT_GT(airborne, 20);
    // The next, different impulse must start from rest again, or the baseline height would no
    // longer hold.
    ASSERT_TRUE(StepUntil([this] { return Asleep(); }, 10 * 60));
  }
}

TEST_F(RestingKeeperTest, AReleaseLaunchesTheSleepingRagdollInTheSameStep) {
  ASSERT_TRUE(StepUntil([this] { return Asleep(); }, 10 * 60));
  // Marks the first drag as already done, so the gesture below is an ordinary aim and release.
  Gameplay::Player::SetFirstTouch(false);
  Engine::VirtualFinger finger;
  finger.Press({500, 500});
  Steps(4);
  finger.MoveTo({500, 500 + 140});
  Steps(4);
  ASSERT_TRUE(Asleep()) << "aiming moves nothing";
  const Engine::Vector3 rest = Keeper().RagdollRoot->GetTransform().Position();
  finger.Release();
  // The step that reads the release gives the impulse; the same step already moves the bodies.
  const float power = Keeper().JumpPower;
  const float step = Engine::Time::FixedDeltaTime();
  ASSERT_TRUE(StepUntil([&] { return Keeper().RagdollRoot->Velocity().y > 0.5f * power; }, 4));
  for (const auto& body : Keeper().Bodies()) {
    EXPECT_FALSE(body->IsSleeping()) << body->GetGameObject().Name();
    // The second term leaves room for the speed gravity takes off within a single step.
    EXPECT_NEAR(body->Velocity().y, power, 0.05f * power + 10.0f * step) << body->GetGameObject().Name();
  }
  // At full power the root rises about power * step in one step. Asking for half of that shows
  // that the bodies moved in the very step that threw them.
  EXPECT_GT(Keeper().RagdollRoot->GetTransform().Position().y, rest.y + 0.5f * power * step);
}

TEST_F(TouchAimingTest, WhileTheHintShowsATapChangesNothingAndTheFirstDragDives) {
  ZNV::PrototypeTemplate::TutoWindow& tuto = *Managers::GameGraph::UIManager().Tuto;
  // The pointer form of the cast gives null for any other hint type, which the next line turns
  // into a readable failure.
  const auto* hint = dynamic_cast<ZNV::PrototypeTemplate::TutoSwerveUI*>(tuto.Tuto());
  ASSERT_NE(hint, nullptr) << "the tutorial shows the drag hint";
  ASSERT_NE(tuto.GetTransform().Find("Caption"), nullptr);
  EXPECT_EQ(
      tuto.GetTransform().Find("Caption")->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(),
      "DRAG TO DIVE");
  // Standing means that every body is still kinematic; a single one handed over to physics makes
  // this false.
  const auto standing = [this] {
    for (const auto& body : Keeper().Bodies()) {
      if (!body->IsKinematic()) {
        return false;
      }
    }
    return true;
  };
  // A tap and a touch that hardly moves: the hint stays, the keeper keeps standing, no count-down.
  Drag({{500, 500}}, 1);
  // 0.2 * 140 is 28 pixels, too short to count as a drag.
  Drag({{500, 500}, {500 + 0.2f * Radius, 500}}, 3);
  EXPECT_TRUE(Gameplay::Player::FirstTouch());
  EXPECT_EQ(tuto.VisibilityStatus(), ZNV::PrototypeTemplate::WindowVisibilityStatus::Opened);
  EXPECT_TRUE(standing());
  // The first drag closes the hint, starts the count-down, and its release is a full dive.
  Drag({{500, 500}, {500 + Radius, 500}}, 3);
  EXPECT_FALSE(Gameplay::Player::FirstTouch());
  EXPECT_EQ(tuto.VisibilityStatus(), ZNV::PrototypeTemplate::WindowVisibilityStatus::Closed);
  const float power = Keeper().JumpPower;
  for (const auto& body : Keeper().Bodies()) {
    EXPECT_NEAR(body->Velocity().z, power, 0.05f * power);
    // Cleared so that the zero-strength release below is measured from rest.
    body->SetVelocity(Engine::Vector3::Zero());
  }
  // From then on a release without a drag throws with zero strength.
  Drag({{500, 500}}, 1);
  for (const auto& body : Keeper().Bodies()) {
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f * power);
  }
}

}  // namespace
}  // namespace GameTests
