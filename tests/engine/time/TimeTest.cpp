// The run's clocks on the manual clock: game time scaled and clamped, unscaled and real time not, and the
// fixed steps that follow game time.
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class Probe final : public Behaviour {
 public:
  std::vector<float> FrameDeltas;
  std::vector<float> FixedDeltas;

 protected:
  void FixedUpdate() override { FixedDeltas.push_back(Time::DeltaTime()); }
  void Update() override { FrameDeltas.push_back(Time::DeltaTime()); }
};

class TimeTest : public TestSupport::EngineTest {
 protected:
  void Restart(std::vector<double> steps) {
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(RuntimeOptions{true, 1.0 / 60.0, 1, std::move(steps)});
  }
};

TEST_F(TimeTest, ALongFrameIsClampedInGameTimeOnlyAndTheScaleAppliesAfterTheClamp) {
  Restart({0.1, 1.0, 0.05, 2.0});
  Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
  Frames(2);
  EXPECT_FLOAT_EQ(probe.FrameDeltas[0], 0.1f);
  EXPECT_FLOAT_EQ(probe.FrameDeltas[1], 1.0f / 3.0f) << "a frame counts at most a third of a second";
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::GameTime(), 0.1f + 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.1f);
  EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.1f);
  Time::SetTimeScale(2.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(probe.FrameDeltas[2], 0.1f);
  EXPECT_FLOAT_EQ(probe.FrameDeltas[3], 2.0f / 3.0f) << "clamped first, then scaled";
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 3.15f);
  EXPECT_EQ(Time::FrameCount(), 4u);
}

TEST_F(TimeTest, FixedStepsFollowScaledGameTimeAndSeeTheFixedStepAsTheirDelta) {
  struct Case {
    float Scale;
    float FixedStep;
    std::size_t Steps;  // over 60 frames of 1/60 s
  };
  const Case cases[] = {
      {1.0f, 0.02f, 50}, {0.5f, 0.02f, 25}, {2.0f, 0.02f, 100},
      {0.0f, 0.02f, 0},  {-1.0f, 0.02f, 0},  // a negative scale stops time like zero does
      {1.0f, 0.125f, 8},
  };
  for (const Case& c : cases) {
    Restart({});
    Time::SetTimeScale(c.Scale);
    Time::SetFixedDeltaTime(c.FixedStep);
    Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
    Frames(60);
    EXPECT_EQ(probe.FixedDeltas.size(), c.Steps) << "scale " << c.Scale << ", step " << c.FixedStep;
    for (const float delta : probe.FixedDeltas) {
      ASSERT_FLOAT_EQ(delta, c.FixedStep);
    }
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f) << "scale " << c.Scale;
    EXPECT_FLOAT_EQ(Time::GameTime(), std::max(c.Scale, 0.0f)) << "scale " << c.Scale;
  }
}

TEST_F(TimeTest, TheFixedStepHasALowerBound) {
  Time::SetFixedDeltaTime(0.0f);
  EXPECT_GT(Time::FixedDeltaTime(), 0.0f) << "a zero step would never let a frame end";
  Time::SetFixedDeltaTime(-1.0f);
  EXPECT_GT(Time::FixedDeltaTime(), 0.0f);
}

}  // namespace
