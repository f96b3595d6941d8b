/*
 * Checks the arithmetic of a keyframe curve: how tangents are derived from neighbouring keys, how
 * values are interpolated between keys, and what happens at the edges. Several tests start from
 * the same three-key peak, and each builds its own curve, so changing tangents in one cannot
 * affect another. The interpolated values depend on the tangents, so the Hermite test smooths
 * every key before it evaluates.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/animation/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// Keys (0, 0), (1, 2), (3, 0): slopes 2 then -1.
AnimationCurve Peak() {
  AnimationCurve curve;
  curve.AddKey(Keyframe(0.0f, 0.0f));
  curve.AddKey(Keyframe(1.0f, 2.0f));
  curve.AddKey(Keyframe(3.0f, 0.0f));
  return curve;
}

TEST(AnimationCurveTest, SmoothTangentsTakeTheMeanSlopeAndEndKeysTheirSegmentSlope) {
  struct Case {
    // A weight w blends the two slopes as incoming * (1 - w) / 2 + outgoing * (1 + w) / 2. For w =
    // 0.5 that is 0.25 * 2 + 0.75 * -1 = -0.25.
    int Index;
    float Weight;
    float Tangent;
  };
  const Case cases[] = {
      {0, 0.0f, 2.0f},    // first key: its only segment
      {1, 0.0f, 0.5f},    // mean of 2 and -1
      {2, 0.0f, -1.0f},   // last key: its only segment
      {1, -1.0f, 2.0f},   // all incoming
      {1, 1.0f, -1.0f},   // all outgoing
      {1, 0.5f, -0.25f},  // a quarter incoming, three quarters outgoing
  };
  for (const Case& c : cases) {
    AnimationCurve curve = Peak();
    curve.SmoothTangents(c.Index, c.Weight);
    EXPECT_FLOAT_EQ(curve[c.Index].InTangent, c.Tangent) << c.Index << " " << c.Weight;
    EXPECT_FLOAT_EQ(curve[c.Index].OutTangent, c.Tangent) << c.Index << " " << c.Weight;
  }
}

TEST(AnimationCurveTest, HermiteEvaluationPassesThroughKeysAndClampsOutside) {
  AnimationCurve curve = Peak();
  // Gives the keys the tangents 2, 0.5 and -1, which the worked values below use.
  for (int i = 0; i < curve.Length(); ++i) {
    curve.SmoothTangents(i, 0.0f);
  }
  struct Case {
    float Time;
    float Value;
  };
  // Outside the keys the end value holds; following the end tangents instead would give -10 at
  // time -5 and -4 at time 7.
  const Case cases[] = {
      {-5.0f, 0.0f},
      {0.0f, 0.0f},
      {1.0f, 2.0f},
      {3.0f, 0.0f},
      {7.0f, 0.0f},
      // u = 0.5 on [0, 1]: 0.5 * 0 + 0.125 * 1 * 2 + 0.5 * 2 - 0.125 * 1 * 0.5
      {0.5f, 1.1875f},
      // u = 0.5 on [1, 3] (dt 2): 0.5 * 2 + 0.125 * 2 * 0.5 + 0 - 0.125 * 2 * -1
      {2.0f, 1.375f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.Time), c.Value) << c.Time;
  }
}

TEST(AnimationCurveTest, EmptyCurveIsZeroAndSingleKeyIsConstant) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
  AnimationCurve single;
  single.AddKey(2.0f, 4.0f);
  EXPECT_EQ(single.Evaluate(-1.0f), 4.0f);
  EXPECT_EQ(single.Evaluate(9.0f), 4.0f);
  // A lone key has no neighbour to take a slope from, so its tangent is zero.
  EXPECT_EQ(single[0].InTangent, 0.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesADuplicateTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(2.0f, 1.0f), 0);
  // The returned index is the key's place in time order. Time 0 goes in front and moves the
  // earlier key to 1, so an index kept from a previous call can go stale.
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
  EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
  ASSERT_EQ(curve.Length(), 3);
  // The refused key left the stored value at 5 and did not overwrite it with 9.
  EXPECT_EQ(curve[1].Value, 5.0f);
  // The key added last got smooth tangents from its neighbours: mean of 5 and -4.
  EXPECT_FLOAT_EQ(curve[1].OutTangent, 0.5f);
}

TEST(AnimationCurveTest, LinearAndStepSegments) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);

  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents mark a step: the left value holds until the right key's time is reached.
  // They need separate handling, because the Hermite sum would add infinities of opposite sign and
  // give NaN.
  const AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, inf, 0.0f)};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 3.0f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // A slow start keeps the curve below the straight line; with flat ends the value is 3 * 0.01 - 2
  // * 0.001 = 0.028.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurveTest, BadIndicesAreOutOfRange) {
  AnimationCurve curve = Peak();
  // The curve has three keys, so 3 is the first index past the end.
  EXPECT_THROW(curve.SmoothTangents(3, 0.0f), std::out_of_range);
  EXPECT_THROW(curve.SmoothTangents(-1, 0.0f), std::out_of_range);
  EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
}

}  // namespace
