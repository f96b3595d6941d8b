/*
 * Builds the matrices that take a point from object to world to camera to clip space. They
 * multiply column vectors, so a chain reads right to left: projection * view * world. Each builder
 * starts from the identity and overwrites the entries it needs.
 */
#include "engine/window/Matrix.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

Matrix Matrix::operator*(const Matrix& o) const {
  Matrix r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        sum += At(row, k) * o.At(k, column);
      }
      r.At(row, column) = sum;
    }
  }
  return r;
}

Vector3 Matrix::MultiplyPoint(const Vector3& p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Divides by w, which brings a perspective result into the -1 to 1 range; a w of 0 leaves the
  // point undivided.
  return w != 0.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Matrix Matrix::World(const Transform& transform) {
  // Exact for any chain of parents: the images of the origin and the unit axes.
  const Vector3 origin = transform.TransformPoint(Vector3::Zero());
  // Subtracting the origin's image removes the translation, leaving pure axes for the first three
  // columns.
  const Vector3 axes[3] = {transform.TransformPoint(Vector3::Right()) - origin,
                           transform.TransformPoint(Vector3::Up()) - origin,
                           transform.TransformPoint(Vector3::Forward()) - origin};
  Matrix r;
  for (int column = 0; column < 3; ++column) {
    r.At(0, column) = axes[column].x;
    r.At(1, column) = axes[column].y;
    r.At(2, column) = axes[column].z;
  }
  r.At(0, 3) = origin.x;
  r.At(1, 3) = origin.y;
  r.At(2, 3) = origin.z;
  return r;
}

Matrix Matrix::View(const Vector3& position, const Quaternion& rotation) {
  const Vector3 rows[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(),
                           rotation * Vector3::Forward()};
  Matrix r;
  for (int row = 0; row < 3; ++row) {
    r.At(row, 0) = rows[row].x;
    r.At(row, 1) = rows[row].y;
    r.At(row, 2) = rows[row].z;
    // The camera's axes as rows undo its rotation, and this undoes its position. An unrotated
    // camera at z = -10 gets 10 here, so the world's origin lies 10 ahead.
    r.At(row, 3) = -Vector3::Dot(rows[row], position);
  }
  return r;
}

Matrix Matrix::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 also halves the angle: 90 degrees gives tan 45 = 1, so f is 1.
  const float f = 1.0f / std::tan(fieldOfViewDegrees * 3.14159265f / 360.0f);
  Matrix r;
  // Clears the identity's diagonal, as the bottom right entry must be 0 for w to equal z.
  r.m.fill(0.0f);
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // Maps near to -1 and far to 1. With planes 1 and 3 the entries are 2 and -3: z = 1 gives -1 /
  // 1, z = 3 gives 3 / 3.
  r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  r.At(3, 2) = 1.0f;
  return r;
}

Matrix Matrix::Orthographic(float size, float aspect, float nearPlane, float farPlane) {
  Matrix r;
  // The size is half the visible height: size 5 at aspect 2 shows x from -10 to 10.
  r.At(0, 0) = 1.0f / (size * aspect);
  r.At(1, 1) = 1.0f / size;
  r.At(2, 2) = 2.0f / (farPlane - nearPlane);
  r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

}  // namespace Engine
