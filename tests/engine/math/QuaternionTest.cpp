/*
 * Checks the rotation conventions of Quaternion by turning vectors and comparing the results, and
 * checks that Random repeats its sequence from a seed and keeps to its ranges. Comparing turned
 * vectors avoids depending on the quaternion's sign, since q and -q are the same rotation.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(QuaternionTest, LeftHandedTurnsAboutEachAxis) {
  // Positive yaw turns forward towards +x; positive pitch turns forward down; positive roll turns up to -x.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Up(), Vector3::Left());
  ExpectNear(Quaternion::AngleAxis(180, Vector3::Up()) * Vector3::Right(), Vector3::Left());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(30, 60, 45);
  // In a product the right factor acts on the vector first, so this turns about z, then x, then y.
  const Quaternion composed = Quaternion::AngleAxis(60, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(45, Vector3::Forward());
  ExpectNear(q * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
  ExpectNear(q.EulerAngles(), Vector3{30, 60, 45});
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  Engine::Random random(7);
  for (int i = 0; i < 200; ++i) {
    // Pitch stays within 80 degrees of level, clear of 90, where yaw and roll turn about the same
    // axis and cannot be told apart.
    const Vector3 e{random.Range(-80.0f, 80.0f), random.Range(0.0f, 359.0f), random.Range(0.0f, 359.0f)};
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    ExpectNear(back * Vector3{0.3f, -1.2f, 2.0f}, q * Vector3{0.3f, -1.2f, 2.0f});
  }
}

TEST(QuaternionTest, LookRotationAlongMinusXHasPlusZOnItsRight) {
  const Quaternion q = Quaternion::LookRotation({-1, 0, 0});
  ExpectNear(q * Vector3::Forward(), {-1, 0, 0});
  ExpectNear(q * Vector3::Right(), {0, 0, 1});
  ExpectNear(q * Vector3::Up(), {0, 1, 0});
  // Looking along the up axis leaves the roll undetermined, so just the forward direction is
  // checked.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
}

TEST(QuaternionTest, SlerpAndFromTo) {
  const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  // Half of 90 degrees is 45, whose sine and cosine are both about 0.7071.
  ExpectNear(half * Vector3::Forward(), Vector3{0.70710677f, 0, 0.70710677f});
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3{1, 0, 0}, {0, 0, 1});
  // Opposite vectors have no unique turning axis; whichever is picked, the result must be the
  // reverse direction.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 30, 0)), 30.0f, 1e-3f);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Engine::Random a(42);
  Engine::Random b(42);
  for (int i = 0; i < 1000; ++i) {
    const float f = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
    // The integer range leaves out its upper end, giving 0 to 4, while the float check admits both
    // ends.
    const int n = a.Range(0, 5);
    EXPECT_EQ(n, b.Range(0, 5));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 5);
  }
  // Equal ends give that value back instead of failing on an empty range.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
