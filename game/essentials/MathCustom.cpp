/*
 * Random curves draw from the engine's global generator, so the number and order of draws affect
 * whatever else uses it. The geometry helpers work in pairs: RotateDirectionAround builds a matrix
 * for Vector3TransformFromMatrix, and GetPlaneValues makes the unnormalised plane that
 * GetDistanceToPlane reads. The remaining two reduce a set of points to a weighted centre and lay
 * points out on a spiral.
 */
#include "game/essentials/MathCustom.h"

#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/math/Mathf.h"

namespace Template::Game::Scripts::Essentials {

Engine::AnimationCurve MathCustom::RandomCurve(int segmentation, float length, float min, float max,
                                               float variant, std::optional<float> start,
                                               std::optional<float> end) {
  Engine::Random& random = Engine::GlobalRandom();
  Engine::AnimationCurve curve;
  float value = start ? *start : random.Range(min, max);
  curve.AddKey(Engine::Keyframe(0.0f, value));
  curve.SmoothTangents(0, 0.0f);
  // Fewer than two segments give a single key, and `end` is not used.
  if (segmentation < 2) {
    return curve;
  }
  const float step = length / static_cast<float>(segmentation);
  const float amp = std::fabs(max - min) * variant;
  // Time starts one step in and grows again before a key is added. With length 8 and segmentation
  // 4 the keys fall at 0, 4, 6 and 8, so the last one lands on the length.
  float time = step;
  int remaining = segmentation - 1;
  int keyIndex = 1;
  while (remaining > 0) {
    // The last key takes `end` exactly and draws nothing.
    if (remaining == 1 && end) {
      value = *end;
    } else if (variant >= 1.0f) {
      value = random.Range(min, max);
    } else {
      // Two draws per key, direction first and then distance; swapping them changes the curve a
      // given seed produces.
      const float r = random.Value();
      float d = random.Range(0.0f, amp);
      bool up = r > 0.5f;
      const float moved = up ? value + d : value - d;
      // A move that would leave min..max goes the other way by the same distance.
      if (moved < min || moved > max) {
        up = !up;
      }
      // Steers towards `end` when the candidate is further from it than the keys left, this one
      // included, could cover. With range 0..5, variant 0.2, three keys left, end 4 and value 0.5,
      // a step down to 0.3 leaves 3.7, more than 3, so the move becomes a full step up to 1.5.
      if (end && amp * static_cast<float>(remaining) < std::fabs(*end - (up ? value + d : value - d))) {
        up = !up;
        d = amp;
      }
      value = up ? value + d : value - d;
    }
    time += step;
    curve.AddKey(Engine::Keyframe(time, value));
    curve.SmoothTangents(keyIndex, 0.0f);
    --remaining;
    ++keyIndex;
  }
  return curve;
}

bool MathCustom::RandomBool() {
  return Engine::GlobalRandom().Value() > 0.5f;
}

Engine::Vector3 MathCustom::RotateDirectionAround(const Engine::Vector3& origin, float theta,
                                                  const Engine::Vector3& axis) {
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  const float ax = axis.x;
  const float ay = axis.y;
  const float az = axis.z;
  // The matrix and the transform belong together, as the transform multiplies by columns. The
  // sense of rotation follows from both: a quarter turn about (0, 1, 0) takes (1, 0, 0) to (0, 0,
  // 1). Changing the order in one of them reverses it.
  Matrix3x3 m;
  m.m00 = ax * ax + (1 - ax * ax) * c;
  m.m01 = ax * ay * (1 - c) - az * s;
  m.m02 = ax * az * (1 - c) + ay * s;
  m.m10 = ax * ay * (1 - c) + az * s;
  m.m11 = ay * ay + (1 - ay * ay) * c;
  m.m12 = ay * az * (1 - c) - ax * s;
  m.m20 = ax * az * (1 - c) - ay * s;
  m.m21 = ay * az * (1 - c) + ax * s;
  m.m22 = az * az + (1 - az * az) * c;
  return Vector3TransformFromMatrix(origin, m);
}

Engine::Vector3 MathCustom::Vector3TransformFromMatrix(const Engine::Vector3& v, const Matrix3x3& m) {
  // Treats v as a row vector, so each result component uses one column of m.
  return {m.m00 * v.x + m.m10 * v.y + m.m20 * v.z, m.m01 * v.x + m.m11 * v.y + m.m21 * v.z,
          m.m02 * v.x + m.m12 * v.y + m.m22 * v.z};
}

Engine::Vector4 MathCustom::GetPlaneValues(const Engine::Vector3& a, const Engine::Vector3& b,
                                           const Engine::Vector3& c) {
  const Engine::Vector3 ab = b - a;
  const Engine::Vector3 ac = c - a;
  // The normal keeps its length, and w is scaled by the same amount. Points on one line give a
  // zero normal, which defines no plane.
  const Engine::Vector3 n{ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x};
  return {n.x, n.y, n.z, Engine::Vector3::Dot(n, a)};
}

float MathCustom::GetDistanceToPlane(const Engine::Vector3& point, const Engine::Vector4& planValues,
                                     bool getAbs) {
  const Engine::Vector3 n{planValues.x, planValues.y, planValues.z};
  // Dividing by the normal's length undoes that scale: plane (0, 2, 0, 4) and a point at height 5
  // give (10 - 4) / 2 = 3. The sign is positive on the side the normal points to.
  const float distance = (Engine::Vector3::Dot(point, n) - planValues.w) / n.Magnitude();
  return getAbs ? std::fabs(distance) : distance;
}

Engine::Vector3 MathCustom::GetBarycenter(const std::vector<Engine::Vector3>& pointsCloud) {
  Engine::Vector3 sum;
  float weights = 0.0f;
  for (const Engine::Vector3& p : pointsCloud) {
    // Distant points pull harder: 1 and 3 on the x axis give (1 + 9) / 4 = 2.5, not 2.
    const float w = p.Magnitude();
    sum += p * w;
    weights += w;
  }
  const auto part = [weights](float s) {
    const float r = s / weights;
    // An empty cloud, or one entirely at the origin, divides 0 by 0 and yields the origin.
    return std::isnan(r) ? 0.0f : r;
  };
  return {part(sum.x), part(sum.y), part(sum.z)};
}

std::vector<Engine::Vector3> MathCustom::CircularDistribution(int elementNb, float turnFraction, float pow,
                                                              float radius) {
  std::vector<Engine::Vector3> points;
  for (int i = 0; i < elementNb; ++i) {
    // Handling the first point apart also avoids dividing by zero when elementNb is 1.
    if (i == 0) {
      points.push_back(Engine::Vector3::Zero());
      continue;
    }
    // The last point lies at the full radius, and pow sets how the others spread: of 5 points with
    // pow 0.5, the second is at 0.25^0.5 = 0.5 of it. turnFraction is the turn between neighbours,
    // 0.25 being a quarter.
    const float r = std::pow(static_cast<float>(i) / static_cast<float>(elementNb - 1), pow);
    const float phi = turnFraction * 2.0f * Engine::Mathf::Pi * static_cast<float>(i);
    points.push_back({r * std::cos(phi) * radius, 0.0f, r * std::sin(phi) * radius});
  }
  return points;
}

}  // namespace Template::Game::Scripts::Essentials
