// Random curves and geometric helpers: rotations about an axis, planes, barycentres, circular layouts.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Template::Game::Scripts::Essentials {

// A 3x3 matrix, row-major fields.
struct Matrix3x3 {
  float m00 = 0, m01 = 0, m02 = 0;
  float m10 = 0, m11 = 0, m12 = 0;
  float m20 = 0, m21 = 0, m22 = 0;
};

class MathCustom {
 public:
  // A curve of `segmentation` keys over 0..length starting at `start` (else a random value) and ending at
  // `end` when given; between keys the value moves by at most |max - min| * variant while it can stay in
  // min..max (variant >= 1: every key drawn anew). The first gap is two steps wide. Random values come
  // from the run's generator.
  static Engine::AnimationCurve RandomCurve(int segmentation, float length, float min, float max,
                                            float variant, std::optional<float> start = std::nullopt,
                                            std::optional<float> end = std::nullopt);
  static bool RandomBool();
  // `origin` rotated by `theta` radians about the unit vector `axis`.
  static Engine::Vector3 RotateDirectionAround(const Engine::Vector3& origin, float theta,
                                               const Engine::Vector3& axis);
  static Engine::Vector3 Vector3TransformFromMatrix(const Engine::Vector3& v, const Matrix3x3& m);
  // (n, n . A) with n = (B - A) x (C - A).
  static Engine::Vector4 GetPlaneValues(const Engine::Vector3& a, const Engine::Vector3& b,
                                        const Engine::Vector3& c);
  static float GetDistanceToPlane(const Engine::Vector3& point, const Engine::Vector4& planValues,
                                  bool getAbs);
  // The points weighted by their distance from the origin; a component that is not a number is 0.
  static Engine::Vector3 GetBarycenter(const std::vector<Engine::Vector3>& pointsCloud);
  // Points on a spiral in the horizontal plane; the first at the origin.
  static std::vector<Engine::Vector3> CircularDistribution(int elementNb, float turnFraction, float pow,
                                                           float radius);
};

}  // namespace Template::Game::Scripts::Essentials
