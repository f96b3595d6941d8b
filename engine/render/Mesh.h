// Triangle meshes: vertices, normals, texture coordinates and indices. Triangles wind clockwise seen
// from their front, in this left-handed world (the GL backend converts).
//
// Built-in meshes, centred on the origin: a sphere of diameter 1, a cube of side 1, a capsule and a
// cylinder of height 2 and radius 0.5 along y, a plane of 10 × 10 in x-z facing +y, a quad of 1 × 1 in
// x-y facing -z (towards a camera that looks along +z).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
 public:
  explicit Mesh(std::string name = "") : Name(std::move(name)) {}

  static std::shared_ptr<const Mesh> Builtin(PrimitiveType type);

  std::size_t TriangleCount() const { return Indices.size() / 3; }
  // Smallest and largest corner of the box around the vertices (zero for an empty mesh).
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
  // Face normals averaged at each vertex.
  void RecalculateNormals();

  std::string Name;
  std::vector<Vector3> Vertices;
  std::vector<Vector3> Normals;
  std::vector<Vector2> UV;
  std::vector<std::uint32_t> Indices;
};

}  // namespace Engine
