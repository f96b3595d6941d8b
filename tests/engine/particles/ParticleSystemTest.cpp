/*
 * Runs particle effects for a set number of frames and compares the results with values worked out
 * by hand. The lifecycle tests build a one-shot effect through a prefab whose recorder logs its
 * stop reports, so both their date and their number can be checked. The other particle tests set a
 * system's modules directly and read the live particles back. A frame lasts 1/60 s, and a burst at
 * time zero appears on frame 1, so a particle aged t seconds is seen on frame 1 + 60t.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// Records the frames on which its object's effect reported its stop; optionally hides the object then,
// as a pooled effect returning to its pool does.
class StopRecorder final : public Behaviour {
 public:
  std::vector<std::uint64_t> Stops;
  bool HideOnStop = false;

 protected:
  void OnParticleSystemStopped() override {
    Stops.push_back(Time::FrameCount());
    // The object is deactivated inside the stop callback itself, so the system has to cope with
    // being hidden while it is still reporting. The frame is logged before that.
    if (HideOnStop) {
      GetGameObject().SetActive(false);
    }
  }
};

// A one-shot effect: a burst of 5 at the start, particles living `lifetime`, a main duration of 1 s.
Prefab Effect(float lifetime) {
  // The lifetime is captured by value because the returned prefab keeps this builder after the
  // function's parameter is gone; a captured reference would dangle.
  return Prefab("Effect", [lifetime]() -> GameObject& {
    GameObject& root = GameObject::Create("Effect");
    auto& system = root.AddComponent<ParticleSystem>();
    system.Main.Duration = 1.0f;
    system.Main.StartLifetime = lifetime;
    system.Emission.Bursts = {{0.0f, 5}};
    root.AddComponent<ParticleSystemRenderer>();
    root.AddComponent<StopRecorder>();
    return root;
  });
}

class ParticleSystemTest : public TestSupport::EngineTest {};

// Two clocks run here: the particles live 30 frames, from frame 1 to frame 31, while the duration
// takes 60. The counts add up to 1 + 30 + 28 = 59 frames without a report, and one more brings the
// stop.
TEST_F(ParticleSystemTest, PlaysWhenShownAndReportsItsStopOnceAfterItsDuration) {
  GameObject& effect = Instantiate(Effect(0.5f));
  auto& system = *effect.GetComponent<ParticleSystem>();
  auto& recorder = *effect.GetComponent<StopRecorder>();
  EXPECT_TRUE(system.IsPlaying());
  Frames(1);
  EXPECT_EQ(system.ParticleCount(), 5);
  Frames(30);
  EXPECT_EQ(system.ParticleCount(), 0);  // dead after half a second
  EXPECT_TRUE(system.IsPlaying());       // the duration still runs
  Frames(28);
  EXPECT_TRUE(recorder.Stops.empty());
  Frames(1);
  EXPECT_EQ(recorder.Stops, std::vector<std::uint64_t>{60});
  EXPECT_FALSE(system.IsPlaying());
  Frames(120);
  EXPECT_EQ(recorder.Stops.size(), 1u);
}

// Living particles keep a system playing after its emission has ended, so the stop waits for the
// later of two ends: the 1 s duration or the death of the last particle.
TEST_F(ParticleSystemTest, ParticlesOutlivingTheDurationDelayTheStop) {
  GameObject& effect = Instantiate(Effect(2.0f));
  auto& recorder = *effect.GetComponent<StopRecorder>();
  Frames(61);
  EXPECT_FALSE(effect.GetComponent<ParticleSystem>()->IsEmitting());
  EXPECT_TRUE(effect.GetComponent<ParticleSystem>()->IsPlaying());
  Frames(59);
  EXPECT_TRUE(recorder.Stops.empty());
  Frames(1);  // born on frame 1, two seconds old on frame 121
  EXPECT_EQ(recorder.Stops, std::vector<std::uint64_t>{121});
}

TEST_F(ParticleSystemTest, StopWithOrWithoutChildren) {
  GameObject& parent = Instantiate(Effect(0.25f));
  GameObject& child = Instantiate(Effect(0.25f), &parent.GetTransform());
  for (GameObject* o : {&parent, &child}) {
    o->GetComponent<ParticleSystem>()->Main.Loop = true;
  }
  auto& parentSystem = *parent.GetComponent<ParticleSystem>();
  auto& childSystem = *child.GetComponent<ParticleSystem>();
  Frames(90);
  EXPECT_TRUE(parent.GetComponent<StopRecorder>()->Stops.empty());

  // The particles of the second cycle's burst live 15 frames and are dead by frame 90, so ending
  // the emission leaves nothing alive and the parent stops playing at once. The false argument
  // leaves the child running.
  parentSystem.Stop(false);
  EXPECT_FALSE(parentSystem.IsPlaying());
  EXPECT_TRUE(childSystem.IsPlaying());
  Frames(60);
  EXPECT_EQ(parent.GetComponent<StopRecorder>()->Stops.size(), 1u);
  EXPECT_TRUE(child.GetComponent<StopRecorder>()->Stops.empty());

  parentSystem.Play();  // again, with the child (already playing, so untouched)
  // Clearing removes the particles within the call, so the system is dead before another frame
  // runs. The reports still come with the next frame: the parent's second and the child's first.
  parentSystem.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parentSystem.IsAlive());
  Frames(1);
  EXPECT_EQ(parent.GetComponent<StopRecorder>()->Stops.size(), 2u);
  EXPECT_EQ(child.GetComponent<StopRecorder>()->Stops.size(), 1u);
}

TEST_F(ParticleSystemTest, HidingEndsSilentlyAndShowingStartsAfresh) {
  GameObject& effect = Instantiate(Effect(0.5f));
  auto& system = *effect.GetComponent<ParticleSystem>();
  auto& recorder = *effect.GetComponent<StopRecorder>();
  recorder.HideOnStop = true;
  // At frame 20 the particles still have about 10 frames to live, so the zero count below comes
  // from hiding the effect and not from age.
  Frames(20);
  effect.SetActive(false);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 0);
  Frames(100);
  EXPECT_TRUE(recorder.Stops.empty());

  // Showing restarts the system from time zero instead of resuming where it was hidden: the burst
  // comes again and the stop falls 1 + 59 = 60 frames later.
  effect.SetActive(true);
  EXPECT_TRUE(system.IsPlaying());
  Frames(1);
  EXPECT_EQ(system.ParticleCount(), 5);
  Frames(59);
  EXPECT_EQ(recorder.Stops.size(), 1u);
  EXPECT_FALSE(effect.ActiveSelf());  // the stop handler returned it to its pool
  effect.SetActive(true);
  Frames(60);
  EXPECT_EQ(recorder.Stops.size(), 2u);
}

TEST_F(ParticleSystemTest, ParticlesFallWithThePhysicsGravityScaledByTheModifier) {
  auto& system = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
  system.Main.StartSpeed = 0.0f;
  system.Main.StartLifetime = 5.0f;
  system.Main.GravityModifier = 0.5f;
  system.Emission.Bursts = {{0.0f, 1}};
  Frames(1);
  ASSERT_EQ(system.Particles().size(), 1u);
  const Vector3 start = system.Particles().front().Velocity;
  Frames(60);
  EXPECT_NEAR(system.Particles().front().Velocity.y - start.y, -9.81f * 0.5f, 1e-3f);

  // Gravity changes while the particle is in flight, so it cannot be fixed at birth. One second at
  // 2 * 0.5 adds 1 along x, and y keeps the speed it already had.
  Physics::SetGravity({2.0f, 0.0f, 0.0f});
  const Vector3 before = system.Particles().front().Velocity;
  Frames(60);
  const Vector3 after = system.Particles().front().Velocity;
  EXPECT_NEAR(after.x - before.x, 1.0f, 1e-3f);
  EXPECT_NEAR(after.y - before.y, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, RateLoopsAndMeshShapedEmission) {
  GameObject& object = GameObject::Create("Outline");
  object.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  auto& system = object.AddComponent<ParticleSystem>();
  system.Main.Loop = true;
  system.Main.Duration = 0.5f;
  system.Main.StartLifetime = 10.0f;
  system.Main.StartSpeed = 2.0f;
  system.Main.SimulationSpace = ParticleSimulationSpace::World;
  system.Emission.RateOverTime = 30.0f;
  system.Emission.Bursts = {{0.0f, 2}};
  system.Shape.Type = ParticleShapeType::Mesh;
  system.Shape.Mesh = Mesh::Builtin(PrimitiveType::Quad);
  Frames(45);  // 0.75 s: two bursts and about 22 from the rate
  // Bursts fall at 0 s and 0.5 s, giving 2 + 2 particles, and the rate gives 30 * 0.75 = 22.5. The
  // slack of one covers that half, and with a 10 s lifetime none have died yet.
  EXPECT_NEAR(system.ParticleCount(), 4 + 22, 1);
  for (const Particle& p : system.Particles()) {
    // Born on the quad around (10, 0, 0), flying along its normal (-z) at 2 units per second.
    EXPECT_NEAR(p.Velocity.z, -2.0f, 1e-4f);
    EXPECT_NEAR(p.Velocity.x, 0.0f, 1e-4f);
    EXPECT_LE(std::abs(p.Position.x - 10.0f), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(p.Position.y), 0.5f + 1e-4f);
    EXPECT_LE(p.Position.z, 0.0f);
  }
  EXPECT_EQ(Runtime->Module<ParticleModule>().SystemCount(), 1u);
}

void ExpectColorNear(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparatelyAndHoldsBeyondTheEnds) {
  // Keys given out of order; three colour keys, so a blend of the first and last alone shows.
  const Gradient g({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}, {Color(0.0f, 1.0f, 0.0f, 0.2f), 0.5f}},
                   {{0.0f, 0.8f}, {1.0f, 0.2f}});
  struct Case {
    float Time;
    Color Expected;
  };
  // Colour keys hold a colour and a time, alpha keys an alpha and a time. At 0.25 the colour is
  // halfway from red to green, (0.5, 0.5, 0), while alpha is falling from 1 at 0.2 to 0 at 0.8: 1
  // - 0.05 / 0.6 = 11/12. The green key's own alpha of 0.2 plays no part.
  const Case cases[] = {
      {-1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},          {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
      {0.25f, {0.5f, 0.5f, 0.0f, 11.0f / 12.0f}}, {0.5f, {0.0f, 1.0f, 0.0f, 0.5f}},
      {0.8f, {0.0f, 0.4f, 0.6f, 0.0f}},           {1.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
      {2.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    ExpectColorNear(g.Evaluate(c.Time), c.Expected, "at " + std::to_string(c.Time));
  }
  ExpectColorNear(Gradient().Evaluate(0.3f), Color::White(), "no keys");
  ExpectColorNear(
      Gradient::Between(Color(1.0f, 0.5f, 0.0f, 1.0f), Color(0.0f, 0.5f, 1.0f, 0.0f)).Evaluate(0.5f),
      {0.5f, 0.5f, 0.5f, 0.5f}, "between two colours");
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverTheParticlesNormalisedAge) {
  auto& system = GameObject::Create("Fade").AddComponent<ParticleSystem>();
  system.Main.StartLifetime = 1.0f;
  system.Main.StartSize = 2.0f;
  system.Main.StartColor = Color(1.0f, 0.5f, 1.0f, 1.0f);
  system.Emission.Bursts = {{0.0f, 1}};
  system.ColorOverLifetime.Enabled = true;
  system.ColorOverLifetime.Gradient =
      Gradient({{Color::White(), 0.0f}, {Color::Red(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  system.SizeOverLifetime.Enabled = true;
  // Grows to three times its start size at half its life, then shrinks to nothing.
  system.SizeOverLifetime.Curve =
      AnimationCurve({{0.0f, 1.0f, 4.0f, 4.0f}, {0.5f, 3.0f}, {1.0f, 0.0f, -6.0f, -6.0f}});
  struct Case {
    std::uint64_t Frames;  // the particle is born on the first frame
    float Age;
  };
  // The frames add up to 1, 16, 31, 46 and 58, so the ages are 0, 15, 30, 45 and 57 sixtieths of
  // the 1 s lifetime. The last case stays short of 1, where the particle would die and leave the
  // list empty.
  const Case cases[] = {{1, 0.0f}, {15, 0.25f}, {15, 0.5f}, {15, 0.75f}, {12, 0.95f}};
  for (const Case& c : cases) {
    Frames(c.Frames);
    SCOPED_TRACE("age " + std::to_string(c.Age));
    ASSERT_EQ(system.Particles().size(), 1u);
    const Particle& p = system.Particles().front();
    EXPECT_NEAR(p.NormalizedAge(), c.Age, 1e-4f);
    const Color fade = system.ColorOverLifetime.Gradient.Evaluate(c.Age);
    // The gradient multiplies the start colour, whose green is 0.5. At age 0.5 the fade is (1,
    // 0.5, 0.5, 0.5), which gives a tint of (1, 0.25, 0.5, 0.5).
    ExpectColorNear(p.Tint, {fade.r, 0.5f * fade.g, fade.b, fade.a}, "tint");
    EXPECT_NEAR(fade.a, 1.0f - c.Age, 1e-4f);
    EXPECT_NEAR(p.Size, 2.0f * system.SizeOverLifetime.Curve.Evaluate(c.Age), 1e-4f);
    // The start size stays untouched because the current size is worked out from it, 2 * 3 = 6 at
    // half life. Scaling the current size instead would compound from frame to frame.
    EXPECT_EQ(p.StartSize, 2.0f);
  }

  // Switched off, the modules leave the start values alone.
  system.ColorOverLifetime.Enabled = false;
  system.SizeOverLifetime.Enabled = false;
  // The old particle is cleared so that front() below is one born with both modules off.
  system.Clear();
  system.Emit(1);
  Frames(20);
  ExpectColorNear(system.Particles().front().Tint, system.Main.StartColor, "without colour over lifetime");
  EXPECT_EQ(system.Particles().front().Size, 2.0f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheEffectsForwardWithinItsAngleFromItsDisc) {
  struct Case {
    const char* What;
    float Angle;
    float Radius;
    Vector3 Euler;
  };
  const Case cases[] = {
      {"forward, from a disc", 25.0f, 1.0f, {0.0f, 0.0f, 0.0f}},
      {"a fountain from a point", 60.0f, 0.0f, {-90.0f, 0.0f, 0.0f}},
      {"a parallel beam to the right", 0.0f, 0.5f, {0.0f, 90.0f, 0.0f}},
      {"wide and tilted", 89.0f, 0.3f, {30.0f, -45.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    GameObject& object = GameObject::Create("Cone");
    const Vector3 origin{3.0f, 1.0f, -2.0f};
    object.GetTransform().SetPosition(origin);
    object.GetTransform().SetEulerAngles(c.Euler);
    auto& system = object.AddComponent<ParticleSystem>();
    system.Main.StartSpeed = 3.0f;
    system.Main.StartLifetime = 5.0f;
    system.Main.SimulationSpace = ParticleSimulationSpace::World;
    system.Shape.Type = ParticleShapeType::Cone;
    system.Shape.Angle = c.Angle;
    system.Shape.Radius = c.Radius;
    // Emit creates its particles at once and no frame runs afterwards, so the positions and
    // velocities below are those of birth.
    system.Emit(300);
    const Vector3 forward = object.GetTransform().Forward();
    float widest = 0.0f;
    float farthest = 0.0f;
    for (const Particle& p : system.Particles()) {
      EXPECT_NEAR(p.Velocity.Magnitude(), 3.0f, 1e-4f);
      // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
      // hence the clamp.
      const float angle = std::acos(std::clamp(Vector3::Dot(p.Velocity.Normalized(), forward), -1.0f, 1.0f));
      // Near 1 acos is steep: an error of 1e-7 in the dot product shows as about 0.026 degrees.
      // The slack of 0.05 covers that, above all for the parallel beam, whose limit is 0.
      EXPECT_LE(angle * Mathf::Rad2Deg, c.Angle + 0.05f);
      widest = std::max(widest, angle * Mathf::Rad2Deg);
      // On the disc across the forward axis.
      const Vector3 offset = p.Position - origin;
      EXPECT_NEAR(Vector3::Dot(offset, forward), 0.0f, 1e-4f);
      EXPECT_LE(offset.Magnitude(), c.Radius + 1e-4f);
      farthest = std::max(farthest, offset.Magnitude());
      // Leaning out from the centre, not across it.
      const Vector3 sideways = p.Velocity - forward * Vector3::Dot(p.Velocity, forward);
      EXPECT_GE(Vector3::Dot(sideways, offset), -1e-4f);
    }
    // Spread over the whole angle and disc, not bunched at the axis.
    EXPECT_GE(widest, c.Angle * 0.9f);
    EXPECT_GE(farthest, c.Radius * 0.9f);
    Destroy(object);
  }
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheirDrawnRotationAndTurnAtTheirAngularSpeed) {
  struct Case {
    const char* What;
    MinMaxVector3 Start;
    bool Turning;
    MinMaxVector3 Speed;
  };
  const Case cases[] = {
      {"constant start and speed", {10.0f, 20.0f, 30.0f}, true, {0.0f, 90.0f, -45.0f}},
      {"drawn start and speed",
       {0.0f, 0.0f, {0.0f, 360.0f}},
       true,
       {{-180.0f, 180.0f}, 0.0f, {30.0f, 60.0f}}},
      {"no turning when the module is off", {0.0f, {-10.0f, 10.0f}, 0.0f}, false, MinMaxFloat(500.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    GameObject& object = GameObject::Create("Bits");
    auto& system = object.AddComponent<ParticleSystem>();
    system.Main.StartLifetime = 5.0f;
    system.Main.StartRotation = c.Start;
    system.RotationOverLifetime.Enabled = c.Turning;
    system.RotationOverLifetime.AngularVelocity = c.Speed;
    system.Emission.Bursts = {{0.0f, 20}};
    Frames(1);
    ASSERT_EQ(system.ParticleCount(), 20);
    // Rotations are copied at birth and matched by index later, which relies on the list keeping
    // its order. With a 5 s lifetime none of the 20 die in between.
    std::vector<Vector3> starts;
    const auto within = [](const MinMaxFloat& range, float v) {
      return v >= std::min(range.Min, range.Max) - 1e-4f && v <= std::max(range.Min, range.Max) + 1e-4f;
    };
    for (const Particle& p : system.Particles()) {
      starts.push_back(p.Rotation);
      EXPECT_TRUE(within(c.Start.X, p.Rotation.x) && within(c.Start.Y, p.Rotation.y) &&
                  within(c.Start.Z, p.Rotation.z));
      if (c.Turning) {
        EXPECT_TRUE(within(c.Speed.X, p.AngularVelocity.x) && within(c.Speed.Y, p.AngularVelocity.y) &&
                    within(c.Speed.Z, p.AngularVelocity.z));
      } else {
        EXPECT_EQ(p.AngularVelocity, Vector3::Zero());
      }
    }
    Frames(90);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const Particle& p = system.Particles()[i];
      // 90 frames make 1.5 s. In the constant case y goes from 20 to 20 + 90 * 1.5 = 155, and z
      // from 30 to 30 - 67.5 = -37.5. Angles are not wrapped: a drawn 350 turning at 60 is
      // expected at 440.
      const Vector3 expected = starts[i] + p.AngularVelocity * 1.5f;
      EXPECT_NEAR(p.Rotation.x, expected.x, 1e-2f);
      EXPECT_NEAR(p.Rotation.y, expected.y, 1e-2f);
      EXPECT_NEAR(p.Rotation.z, expected.z, 1e-2f);
    }
    Destroy(object);
  }
}

}  // namespace
