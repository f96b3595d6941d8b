// 4 x 4 matrices for the GL backend (column-major, as GL takes them). The world is left-handed with +z
// forward; the projections map the camera's +z view direction into GL's clip space.
#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

struct Matrix {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  const float* Data() const { return m.data(); }

  Matrix operator*(const Matrix& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;

  // The world matrix of a transform (its parents included).
  static Matrix World(const Transform& transform);
  // World to camera space: x right, y up, z forward.
  static Matrix View(const Vector3& position, const Quaternion& rotation);
  static Matrix Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix Orthographic(float size, float aspect, float nearPlane, float farPlane);
};

}  // namespace Engine
