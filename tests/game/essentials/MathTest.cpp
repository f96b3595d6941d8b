/*
 * Checks easing curves, vector geometry, spherical coordinates, random curves and object placement
 * against values worked out by hand. The pure functions run as plain tests, with the easing curves
 * in a table of deferred calls, while the curve and placement tests use the engine fixture. The
 * random curves have no fixed values, so their tests check the key count, the times, the pinned
 * ends and the bounds. The placement test builds on the angle convention that the coordinate tests
 * fix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/essentials/Easing.h"
#include "game/essentials/MathCustom.h"
#include "game/essentials/SphericalCoord.h"
#include "game/essentials/SphericalPlacer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts::Essentials;
using Engine::Vector3;

struct Sample {
  std::string Name;
  std::function<float()> Compute;
  float Expected;
  // Comes last so that most rows can omit it. The elastic curve's end points set it to zero, which
  // demands the exact value.
  float Tolerance = 1e-5f;
};

// The base curves are 1 - (1 - t)^n for SmoothStop, t^n for SmoothStart and 4t(1 - t) for Arch: 1
// - 0.5^2 = 0.75, 0.5^3 = 0.125 and 4 * 0.25 * 0.75 = 0.75. Powers of zero or below do not follow
// them: SmoothStop gives 1 where 1 - 0.7^0 would be 0, and SmoothStart gives 0 where 0.7^0 would
// be 1.
TEST(EasingTest, CurvesMatchTheirDefiningValues) {
  // SmoothArchStart peaks at (n + 1) / (n + 2), so at 3/4 for n = 2, and SmoothArchStop at the
  // mirrored 1 / (n + 2); both are scaled to reach 1 there. EaseOutBack(0.7) works with 0.7 - 1 =
  // -0.3, whose cube is -0.027 and square 0.09, giving about 1.08. EaseOutElastic(0.1) is 2^-1 *
  // sin(0.25 * C4) + 1, about 1.25.
  const std::vector<Sample> table = {
      {"SmoothStop(0.5, 2)", [] { return Easing::SmoothStop(0.5f, 2); }, 0.75f},
      {"SmoothStop(0.3, 0) is 1", [] { return Easing::SmoothStop(0.3f, 0); }, 1.0f},
      {"SmoothStop(0.3, -2) is 1", [] { return Easing::SmoothStop(0.3f, -2); }, 1.0f},
      {"SmoothStart(0.5, 3)", [] { return Easing::SmoothStart(0.5f, 3); }, 0.125f},
      {"SmoothStart(0.7, 0) is 0", [] { return Easing::SmoothStart(0.7f, 0); }, 0.0f},
      {"Arch(0.5)", [] { return Easing::Arch(0.5f); }, 1.0f},
      {"Arch(0)", [] { return Easing::Arch(0.0f); }, 0.0f},
      {"Arch(1)", [] { return Easing::Arch(1.0f); }, 0.0f},
      {"Arch(0.25)", [] { return Easing::Arch(0.25f); }, 0.75f},
      {"Flip(0.2)", [] { return Easing::Flip(0.2f); }, 0.8f},
      {"Mix ignores x", [] { return Easing::Mix(2.0f, 4.0f, 0.25f, 99.0f); }, 2.5f},
      {"CrossFade", [] { return Easing::CrossFade(2.0f, 4.0f, 0.75f); }, 3.5f},
      {"SmoothArchStart peak n=2", [] { return Easing::SmoothArchStart(3.0f / 4.0f, 2); }, 1.0f},
      {"SmoothArchStart peak n=3", [] { return Easing::SmoothArchStart(4.0f / 5.0f, 3); }, 1.0f},
      {"SmoothArchStart n=0 acts as n=1", [] { return Easing::SmoothArchStart(2.0f / 3.0f, 0); }, 1.0f},
      {"SmoothArchStop peak n=2", [] { return Easing::SmoothArchStop(1.0f / 4.0f, 2); }, 1.0f},
      {"SmoothArchStop peak n=1", [] { return Easing::SmoothArchStop(1.0f / 3.0f, 1); }, 1.0f},
      {"SmoothArchStep(0.5, 1)", [] { return Easing::SmoothArchStep(0.5f, 1); }, 1.0f},
      {"SmoothArchStep(0.5, 4)", [] { return Easing::SmoothArchStep(0.5f, 4); }, 1.0f},
      {"SmoothArchStep(0, 2)", [] { return Easing::SmoothArchStep(0.0f, 2); }, 0.0f},
      {"EaseOutBack(0)", [] { return Easing::EaseOutBack(0.0f); }, 0.0f},
      {"EaseOutBack(1)", [] { return Easing::EaseOutBack(1.0f); }, 1.0f},
      {"EaseOutBack overshoots", [] { return Easing::EaseOutBack(0.7f); },
       1.0f + 2.70158f * -0.027f + 1.70158f * 0.09f},
      {"EaseOutElastic(0)", [] { return Easing::EaseOutElastic(0.0f); }, 0.0f, 0.0f},
      {"EaseOutElastic(1)", [] { return Easing::EaseOutElastic(1.0f); }, 1.0f, 0.0f},
      {"EaseOutElastic(-1)", [] { return Easing::EaseOutElastic(-1.0f); }, 0.0f, 0.0f},
      {"EaseOutElastic(0.1)", [] { return Easing::EaseOutElastic(0.1f); },
       std::pow(2.0f, -1.0f) * std::sin(0.25f * 2.0943952f) + 1.0f},
  };
  for (const Sample& s : table) {
    EXPECT_NEAR(s.Compute(), s.Expected, s.Tolerance) << s.Name;
  }
  EXPECT_FLOAT_EQ(Easing::C1, 1.70158f);
  EXPECT_FLOAT_EQ(Easing::C3, 2.70158f);
  EXPECT_FLOAT_EQ(Easing::C4, 2.0943952f);
}

// The tolerance is absolute and holds for each axis by itself; the name tells the cases apart when
// one fails.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& name, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << name;
  EXPECT_NEAR(actual.y, expected.y, tol) << name;
  EXPECT_NEAR(actual.z, expected.z, tol) << name;
}

TEST(MathCustomTest, GeometryHelpersMatchTheirFormulas) {
  const float halfPi = 1.5707964f;
  // A positive angle turns opposite to the right-hand rule: x about z goes to -y, and z about y
  // goes to -x.
  ExpectNear(MathCustom::RotateDirectionAround({1, 0, 0}, halfPi, {0, 0, 1}), {0, -1, 0}, "x about z");
  ExpectNear(MathCustom::RotateDirectionAround({0, 0, 1}, halfPi, {0, 1, 0}), {-1, 0, 0}, "z about y");
  ExpectNear(MathCustom::RotateDirectionAround({2, 3, 4}, 0.0f, {0, 1, 0}), {2, 3, 4}, "zero angle");

  Matrix3x3 m;
  m.m00 = 1;
  m.m10 = 2;
  m.m21 = 3;
  m.m02 = 4;
  // Each result axis sums one column weighted by the vector: x = m00 + m10 = 3, y = m21 = 3, z =
  // m02 = 4. The entries not set above must be zero for this to hold.
  ExpectNear(MathCustom::Vector3TransformFromMatrix({1, 1, 1}, m), {3, 3, 4}, "columns sum per axis");

  const Engine::Vector4 plane = MathCustom::GetPlaneValues({0, 1, 0}, {1, 1, 0}, {0, 1, 1});
  // The edges (1, 0, 0) and (0, 0, 1) have the cross product (0, -1, 0). The last component is the
  // normal times a point of the plane, here -1, without the sign change of the form that sums to
  // zero. The signed distance is therefore n * p - w = -4 + 1 = -3, and the flag makes it
  // absolute.
  EXPECT_EQ(plane, Engine::Vector4(0, -1, 0, -1));
  EXPECT_NEAR(MathCustom::GetDistanceToPlane({5, 4, 5}, plane, false), -3.0f, 1e-5f);
  EXPECT_NEAR(MathCustom::GetDistanceToPlane({5, 4, 5}, plane, true), 3.0f, 1e-5f);

  ExpectNear(MathCustom::GetBarycenter({}), {0, 0, 0}, "empty cloud");
  // All weights are zero here, so the division by their sum has to be avoided.
  ExpectNear(MathCustom::GetBarycenter({{0, 0, 0}, {0, 0, 0}}), {0, 0, 0}, "points at the origin");
  // The weights are the distances from the origin, 1 and 3, with sum 4: x = 1 * 1 / 4 and y = 3 *
  // 3 / 4.
  ExpectNear(MathCustom::GetBarycenter({{1, 0, 0}, {0, 3, 0}}), {0.25f, 2.25f, 0}, "weighted by distance");

  // Point i of three lies at i / 2 of the radius 2 and i * 0.25 turns, going from +x towards +z.
  const auto ring = MathCustom::CircularDistribution(3, 0.25f, 1.0f, 2.0f);
  ASSERT_EQ(ring.size(), 3u);
  ExpectNear(ring[0], {0, 0, 0}, "first at the origin");
  ExpectNear(ring[1], {0, 0, 1}, "half radius, quarter turn");
  ExpectNear(ring[2], {-2, 0, 0}, "full radius, half turn");
}

TEST(SphericalCoordTest, ConvertsBothWays) {
  const SphericalCoord onZ = SphericalCoord::CartesianToSpherical({0, 0, 1});
  EXPECT_NEAR(onZ.polar, 90.0f, 1e-3f);
  EXPECT_NEAR(onZ.radius, 1.0f, 1e-6f);
  EXPECT_NEAR(onZ.elevation, 0.0f, 1e-6f);

  // Negative x tests the quadrant: an arctangent of z / x alone would give 0 instead of 180.
  const SphericalCoord back = SphericalCoord::CartesianToSpherical({-1, 1, 0});
  EXPECT_NEAR(back.polar, 180.0f, 1e-3f);
  EXPECT_NEAR(back.elevation, 45.0f, 1e-3f);

  ExpectNear(SphericalCoord(2, 90, 0).Cartesian(), {0, 0, 2}, "polar towards +z");
  ExpectNear(SphericalCoord(2, 0, 90).Cartesian(), {0, 2, 0}, "straight up");
  const SphericalCoord copy(SphericalCoord(3, 45, 30));
  ExpectNear(SphericalCoord::SphericalToCartesian(copy),
             SphericalCoord::SphericalToCartesian(SphericalCoord::CartesianToSpherical(copy.Cartesian())),
             "round trip");
  // The factor 1.5 is clamped to 1; going past the end would give a radius of 3 and a polar angle
  // of 135.
  const SphericalCoord mid = SphericalCoord::Lerp({0, 0, 0}, {2, 90, 40}, 1.5f);
  EXPECT_FLOAT_EQ(mid.radius, 2.0f);
  EXPECT_FLOAT_EQ(mid.polar, 90.0f);
}

class EngineMathTest : public TestSupport::EngineTest {};

TEST_F(EngineMathTest, AShakeCurveStartsAndEndsAtZeroWithBoundedSteps) {
  for (const float power : {0.5f, 1.0f, 3.0f}) {
    const Engine::AnimationCurve curve = MathCustom::RandomCurve(20, 1, 0, power, 0.2f, 0.0f, 0.0f);
    ASSERT_EQ(curve.Length(), 20);
    EXPECT_EQ(curve[0].Time, 0.0f);
    EXPECT_EQ(curve[0].Value, 0.0f);
    // Keys are not spread evenly from 0 to 1, which would put key 1 at 1/19, about 0.053.
    EXPECT_NEAR(curve[1].Time, 0.1f, 1e-6f);
    EXPECT_NEAR(curve[19].Time, 1.0f, 1e-5f);
    EXPECT_EQ(curve[19].Value, 0.0f);
    // Stops before key 19, which is pinned to zero, so the step into it is not held to the bound.
    // The small allowance is for rounding.
    for (int i = 1; i < 19; ++i) {
      EXPECT_LE(std::fabs(curve[i].Value - curve[i - 1].Value), 0.2f * power + 1e-5f) << "key " << i;
      EXPECT_GE(curve[i].Value, -1e-5f) << "key " << i;
    }
  }
}

TEST_F(EngineMathTest, ShortAndFreeCurves) {
  EXPECT_EQ(MathCustom::RandomCurve(1, 1, 0, 1, 0.2f, 0.5f).Length(), 1);
  // With the last arguments left out the ends are not pinned, so only the duration of 2 and the
  // range -1 to 1 are checked.
  const Engine::AnimationCurve free = MathCustom::RandomCurve(5, 2, -1, 1, 1.0f);
  ASSERT_EQ(free.Length(), 5);
  EXPECT_NEAR(free[4].Time, 2.0f, 1e-6f);
  for (const auto& key : free.Keys()) {
    EXPECT_GE(key.Value, -1.0f);
    EXPECT_LE(key.Value, 1.0f);
  }
}

TEST_F(EngineMathTest, PlacerPutsItsTargetOnTheSphereFacingTheLookPoint) {
  Engine::GameObject& centre = Engine::GameObject::Create("Centre");
  centre.GetTransform().SetPosition({1, 0, 0});
  Engine::GameObject& target = Engine::GameObject::Create("Target");
  SphericalPlacer& placer = centre.AddComponent<SphericalPlacer>();
  placer.Target = Engine::Ref<Engine::Transform>(target.GetTransform());
  placer.Coord = SphericalCoord(2, 90, 0);
  placer.Place();
  // Radius 2 at polar angle 90 is the offset (0, 0, 2), added to the centre (1, 0, 0). Looking
  // back from there is along -z.
  ExpectNear(target.GetTransform().Position(), {1, 0, 2}, "on the sphere");
  ExpectNear(target.GetTransform().Forward(), {0, 0, -1}, "facing the centre");
}

}  // namespace
