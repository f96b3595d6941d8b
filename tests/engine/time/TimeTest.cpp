// The run's clocks on the manual clock: game time scaled and clamped, unscaled and real time not, and the
// fixed steps that follow game time.
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// Time::DeltaTime() is read inside both callbacks, because its answer depends on which one is
// running: the frame's game time in Update, the fixed step in FixedUpdate. The sizes of the two
// lists also tell how often each callback ran.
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
  // The old runtime is destroyed before the new one is built; a plain assignment would construct
  // the second while the first still lives. A Probe belongs to the runtime it was created under,
  // so tests create theirs after this call. With an empty list, frames last 1/60 s.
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
  // The frame of 0.05 s is under the limit, so only the scale acts on it: 0.05 * 2 = 0.1.
  EXPECT_FLOAT_EQ(probe.FrameDeltas[2], 0.1f);
  // 2.0 s is cut to 1/3 s and then doubled. Scaling first would give 4.0 s, cut to 1/3.
  EXPECT_FLOAT_EQ(probe.FrameDeltas[3], 2.0f / 3.0f) << "clamped first, then scaled";
  // The unscaled clock sums the raw steps: 0.1 + 1.0 + 0.05 + 2.0.
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 3.15f);
  EXPECT_EQ(Time::FrameCount(), 4u);
}

TEST_F(TimeTest, FixedStepsFollowScaledGameTimeAndSeeTheFixedStepAsTheirDelta) {
  struct Case {
    float Scale;
    float FixedStep;
    std::size_t Steps;  // over 60 frames of 1/60 s
  };
  // The 60 frames make one second, so the expected count is the scale over the step: 0.5 / 0.02 =
  // 25 and 1 / 0.125 = 8.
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
    // The max turns the scale of -1 into an expected 0, so game time stands still and does not run
    // backwards.
    EXPECT_FLOAT_EQ(Time::GameTime(), std::max(c.Scale, 0.0f)) << "scale " << c.Scale;
  }
}

// A duration as a whole fraction, so the expected step counts are worked out without rounding.
struct Fraction {
  std::int64_t Num;
  std::int64_t Den;
  double Seconds() const { return static_cast<double>(Num) / static_cast<double>(Den); }
};

TEST_F(TimeTest, EveryFrameRunsTheWholeFixedStepsItsElapsedTimeHolds) {
  struct Case {
    std::vector<Fraction> Frames;  // repeated in turn until FrameCount frames have run
    Fraction FixedStep;
    int FrameCount;
  };
  const Case cases[] = {
      {{{1, 60}}, {1, 60}, 600},
      {{{1, 60}}, {1, 50}, 600},
      {{{1, 30}}, {1, 50}, 300},
      {{{1, 10}}, {1, 10}, 100},
      {{{1, 144}}, {1, 50}, 1440},
      {{{1, 144}}, {1, 144}, 1440},
      {{{1, 120}}, {1, 60}, 600},
      {{{1, 60}}, {1, 120}, 600},
      {{{1, 50}}, {1, 60}, 500},
      // Uneven frames, as a replay's recorded steps or a stuttering device give them.
      {{{16, 1000}, {17, 1000}, {1, 30}, {1, 120}, {1, 50}, {3, 100}}, {1, 50}, 600},
      {{{1, 60}, {1, 30}, {1, 60}, {1, 20}, {1, 120}}, {1, 60}, 600},
  };
  for (const Case& c : cases) {
    std::vector<double> steps;
    for (int i = 0; i < c.FrameCount; ++i) {
      steps.push_back(c.Frames[static_cast<std::size_t>(i) % c.Frames.size()].Seconds());
    }
    Restart(steps);
    Time::SetFixedDeltaTime(static_cast<float>(c.FixedStep.Seconds()));
    Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
    // Elapsed time as ElapsedNum / ElapsedDen over a common denominator.
    std::int64_t elapsedNum = 0;
    std::int64_t elapsedDen = 1;
    // In the uneven case the denominators 1000, 30, 120, 50 and 100 give 3000, so 16/1000 s counts
    // as 48 and 1/30 s as 100.
    for (const Fraction& f : c.Frames) {
      elapsedDen = std::lcm(elapsedDen, f.Den);
    }
    for (int frame = 0; frame < c.FrameCount; ++frame) {
      const Fraction& f = c.Frames[static_cast<std::size_t>(frame) % c.Frames.size()];
      elapsedNum += f.Num * (elapsedDen / f.Den);
      Frames(1);
      // floor(elapsed / step), an exact multiple counting as a whole step.
      const std::int64_t expected = (elapsedNum * c.FixedStep.Den) / (elapsedDen * c.FixedStep.Num);
      // Checked after each frame, so a step taken one frame early or late fails even if the final
      // total is right. With frames of 1/60 s and steps of 1/50 s, five frames give 250 / 60 = 4
      // steps and the sixth gives 300 / 60 = 5 exactly.
      ASSERT_EQ(static_cast<std::int64_t>(probe.FixedDeltas.size()), expected)
          << "frame " << frame + 1 << " of " << c.FixedStep.Num << "/" << c.FixedStep.Den << " s steps after "
          << elapsedNum << "/" << elapsedDen << " s";
    }
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), static_cast<float>(c.FixedStep.Seconds()))
        << "the step reads back as it was set";
  }
}

TEST_F(TimeTest, AChangedFixedStepCountsFromTheLastStepTaken) {
  Restart({});
  Time::SetFixedDeltaTime(1.0f / 60.0f);
  Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
  Frames(60);
  ASSERT_EQ(probe.FixedDeltas.size(), 60u);
  // The new step must not be applied to the second already played: 2 s / 0.02 s would make 100
  // steps in total, where 60 + 50 = 110 are due.
  Time::SetFixedDeltaTime(0.02f);
  Frames(60);
  EXPECT_EQ(probe.FixedDeltas.size(), 110u) << "the second second holds 50 steps of 0.02 s";
  EXPECT_FLOAT_EQ(probe.FixedDeltas.back(), 0.02f);
  Time::SetFixedDeltaTime(0.1f);
  // Six frames last 0.1 s, just enough for one step counted from the last one at 2 s.
  Frames(6);
  EXPECT_EQ(probe.FixedDeltas.size(), 111u);
}

TEST_F(TimeTest, TheFixedStepHasALowerBound) {
  Time::SetFixedDeltaTime(0.0f);
  EXPECT_GT(Time::FixedDeltaTime(), 0.0f) << "a zero step would never let a frame end";
  Time::SetFixedDeltaTime(-1.0f);
  EXPECT_GT(Time::FixedDeltaTime(), 0.0f);
}

}  // namespace
