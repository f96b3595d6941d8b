/*
 * Builds rotations from angles, directions or axes, blends between them and reads angles back.
 * Most of the maths assumes unit quaternions, so constructors normalize their axes or their
 * result. Two facts recur: a quaternion holds half the rotation angle, and q and -q are the same
 * rotation. Euler and EulerAngles share one axis order and must change together.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

// 90 degrees about up has a half angle of 45, giving (0, 0.707, 0, 0.707). An axis without
// direction gives no rotation.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first: z, then x, then y.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
  const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
  const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
  return qy * qx * qz;
}

namespace {

// Quaternion of the rotation matrix whose columns are the rotated axes.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) {
    // Forward parallel to up: any right-angle axis will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f);
  }
  r = r.Normalized();
  // Recomputed so that the three axes are perpendicular; the given `up` only sets the roll.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) {
    return Identity();
  }
  // Opposite directions have no unique axis, and the formula below would shrink to zero. Any
  // perpendicular axis serves; Up() steps in when `a` lies along Right().
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) {
      axis = Vector3::Cross(Vector3::Up(), a);
    }
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine halves the angle without trigonometry: right to up gives (0, 0, 1, 1),
  // which normalizes to 90 degrees about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) {
    return Identity();
  }
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosTheta = Dot(a, b);
  // Negating one end keeps its rotation but makes the blend take the shorter way.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sin(theta) nears zero and the divisions below lose precision, so a
  // straight blend is used.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The cap keeps rounding from pushing acos out of its domain.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, so this test also prevents a division by
  // zero. With 90 degrees to go and 30 allowed, t is one third.
  if (angle == 0.0f) {
    return to;
  }
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
  // Columns of the rotation matrix R = Ry * Rx * Rz.
  const Vector3 right = *this * Vector3::Right();
  const Vector3 up = *this * Vector3::Up();
  const Vector3 forward = *this * Vector3::Forward();
  // Rounding can carry this slightly past 1, where asin gives NaN.
  const float sinX = Mathf::Clamp(-forward.y, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey = 0.0f;
  float ez = 0.0f;
  // Near 90 degrees of pitch the arguments of both atan2 calls shrink towards zero and y and z
  // can't be told apart.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(forward.x, forward.z);
    ez = std::atan2(right.y, up.y);
  } else {
    // Gimbal lock: fold z into y.
    ey = std::atan2(-right.z, right.x);
  }
  // Brings angles into 0 up to but not including 360: -90 becomes 270. A tiny negative can round
  // to 360 in the first loop; the second makes it 0.
  auto wrap = [](float radians) {
    float d = radians * Mathf::Rad2Deg;
    while (d < 0.0f) {
      d += 360.0f;
    }
    while (d >= 360.0f) {
      d -= 360.0f;
    }
    return d;
  };
  ex = wrap(ex);
  ey = wrap(ey);
  ez = wrap(ez);
  return {ex, ey, ez};
}

}  // namespace Engine
