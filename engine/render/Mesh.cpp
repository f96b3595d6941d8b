/*
 * Generates the built-in meshes and computes bounds and normals for any mesh. Each Make function
 * describes its surface as a formula for position and normal, and Builder turns that into vertices
 * and triangles. Builder takes the winding from the normals, so the formulas need not care about
 * corner order. Builtin makes the meshes once and hands out shared, read-only pointers to them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Collects one mesh over several Grid and Disc calls. Each call appends its own vertices, so parts
// that touch keep separate normals and texture coordinates along the seam.
class Builder {
 public:
  explicit Builder(std::string name) : _mesh(std::make_shared<Mesh>(std::move(name))) {}

  // The three arrays grow together, so the returned index is valid in all of them.
  std::uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    _mesh->Vertices.push_back(position);
    _mesh->Normals.push_back(normal);
    _mesh->UV.push_back(uv);
    return static_cast<std::uint32_t>(_mesh->Vertices.size() - 1);
  }

  // Adds the triangle wound clockwise seen from the side its vertex normals face.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = _mesh->Vertices;
    const auto& n = _mesh->Normals;
    const Vector3 facing = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-7.
    // It removes the collapsed triangles at a sphere's poles, where a whole grid row meets in one
    // point.
    if (facing.SqrMagnitude() < 1e-12f) {
      return;
    }
    // For a clockwise front in a left-handed world the cross product points out of the front. With
    // a = (0,0,0), b = (1,0,0), c = (1,0,1) it is (0,-1,0); if the normals point up, the dot
    // product is negative and b and c are swapped.
    if (Vector3::Dot(facing, n[a] + n[b] + n[c]) < 0.0f) {
      std::swap(b, c);
    }
    _mesh->Indices.insert(_mesh->Indices.end(), {a, b, c});
  }

  // The corners must follow the outline in either direction, because the quad is split along the
  // diagonal from a to c.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of (columns + 1) × (rows + 1) vertices from point(u, v) on 0..1, joined into quads.
  void Grid(int columns, int rows, const std::function<void(float, float, Vector3&, Vector3&)>& point) {
    // Taken before any vertex is added, so the indices stay right when the mesh already holds
    // other parts.
    const auto first = static_cast<std::uint32_t>(_mesh->Vertices.size());
    for (int r = 0; r <= rows; ++r) {
      // Both counts must be at least 1, since they divide below. On closed shapes the last column
      // repeats the positions of the first, so that u can reach 1 there instead of jumping back to
      // 0.
      for (int c = 0; c <= columns; ++c) {
        const float u = static_cast<float>(c) / static_cast<float>(columns);
        const float v = static_cast<float>(r) / static_cast<float>(rows);
        Vector3 position;
        Vector3 normal;
        point(u, v, position, normal);
        Vertex(position, normal, {u, v});
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // With 10 columns the stride is 11, so the cell at row 1, column 2 starts at 13 and joins
        // 13, 14, 25 and 24.
        const std::uint32_t i =
            first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
        Quad(i, i + 1, i + stride + 1, i + stride);
      }
    }
  }

  // A flat disc at height y facing `up` (+1) or down (-1).
  void Disc(float y, float radius, float up, int segments) {
    const Vector3 normal{0.0f, up, 0.0f};
    const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    std::uint32_t previous = 0;
    // The last step repeats the first rim position to close the fan: 24 segments give 25 rim
    // vertices and 24 triangles.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
      const std::uint32_t i = Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                                     {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      if (s > 0) {
        Triangle(centre, previous, i);
      }
      previous = i;
    }
  }

  std::shared_ptr<const Mesh> Done() { return _mesh; }

 private:
  std::shared_ptr<Mesh> _mesh;
};

constexpr int Segments = 24;
constexpr int Rings = 16;

// A point on a sphere of radius r at longitude u (0..1 around y) and latitude v (0 bottom .. 1 top).
void SpherePoint(float u, float v, float r, float yOffset, Vector3& position, Vector3& normal) {
  const float longitude = 2.0f * Mathf::Pi * u;
  const float latitude = Mathf::Pi * (v - 0.5f);
  normal = {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
            std::cos(latitude) * std::sin(longitude)};
  // The normal has length 1, so scaling it by the radius gives the point itself.
  position = normal * r + Vector3(0.0f, yOffset, 0.0f);
}

std::shared_ptr<const Mesh> MakeSphere() {
  Builder b("Sphere");
  b.Grid(Segments, Rings,
         [](float u, float v, Vector3& p, Vector3& n) { SpherePoint(u, v, 0.5f, 0.0f, p, n); });
  return b.Done();
}

std::shared_ptr<const Mesh> MakeCapsule() {
  Builder b("Capsule");
  // Maps v to the upper half of a sphere centred at y = 0.5, so this cap runs from 0.5 to 1. The
  // wall below covers -0.5 to 0.5 and the last grid -1 to -0.5, making a height of 2.
  b.Grid(Segments, Rings / 2,
         [](float u, float v, Vector3& p, Vector3& n) { SpherePoint(u, 0.5f + 0.5f * v, 0.5f, 0.5f, p, n); });
  b.Grid(Segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
    const float a = 2.0f * Mathf::Pi * u;
    n = {std::cos(a), 0.0f, std::sin(a)};
    p = {0.5f * n.x, v - 0.5f, 0.5f * n.z};
  });
  b.Grid(Segments, Rings / 2,
         [](float u, float v, Vector3& p, Vector3& n) { SpherePoint(u, 0.5f * v, 0.5f, -0.5f, p, n); });
  return b.Done();
}

std::shared_ptr<const Mesh> MakeCylinder() {
  Builder b("Cylinder");
  b.Grid(Segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
    const float a = 2.0f * Mathf::Pi * u;
    n = {std::cos(a), 0.0f, std::sin(a)};
    p = {0.5f * n.x, 2.0f * v - 1.0f, 0.5f * n.z};
  });
  // The caps bring their own rim vertices with vertical normals, which keeps the edge to the wall
  // sharp in shading.
  b.Disc(1.0f, 0.5f, 1.0f, Segments);
  b.Disc(-1.0f, 0.5f, -1.0f, Segments);
  return b.Done();
}

std::shared_ptr<const Mesh> MakeCube() {
  Builder b("Cube");
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const Vector3 normal = axes[axis] * side;
      // The other two axes span the face: for Up they are Forward and Right. Each face has its own
      // 4 vertices, so the cube has 24 vertices and 12 triangles with flat normals.
      const Vector3 u = axes[(axis + 1) % 3];
      const Vector3 v = axes[(axis + 2) % 3];
      b.Grid(1, 1, [&](float s, float t, Vector3& p, Vector3& n) {
        n = normal;
        p = normal * 0.5f + u * (s - 0.5f) + v * (t - 0.5f);
      });
    }
  }
  return b.Done();
}

std::shared_ptr<const Mesh> MakePlane() {
  Builder b("Plane");
  b.Grid(10, 10, [](float u, float v, Vector3& p, Vector3& n) {
    n = Vector3::Up();
    p = {10.0f * (u - 0.5f), 0.0f, 10.0f * (v - 0.5f)};
  });
  return b.Done();
}

std::shared_ptr<const Mesh> MakeQuad() {
  Builder b("Quad");
  b.Grid(1, 1, [](float u, float v, Vector3& p, Vector3& n) {
    n = Vector3::Back();
    p = {u - 0.5f, v - 0.5f, 0.0f};
  });
  return b.Done();
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Builtin(PrimitiveType type) {
  // The order must match PrimitiveType, whose value is the index below. The first call builds all
  // six.
  static const std::shared_ptr<const Mesh> meshes[] = {MakeSphere(), MakeCapsule(), MakeCylinder(),
                                                       MakeCube(),   MakePlane(),   MakeQuad()};
  return meshes[static_cast<int>(type)];
}

Vector3 Mesh::BoundsMin() const {
  if (Vertices.empty()) {
    return Vector3::Zero();
  }
  // Starts from a real vertex, not zero, so a mesh away from the origin does not get the origin in
  // its box.
  Vector3 m = Vertices.front();
  for (const Vector3& v : Vertices) {
    m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
  }
  return m;
}

Vector3 Mesh::BoundsMax() const {
  if (Vertices.empty()) {
    return Vector3::Zero();
  }
  Vector3 m = Vertices.front();
  for (const Vector3& v : Vertices) {
    m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
  }
  return m;
}

void Mesh::RecalculateNormals() {
  Normals.assign(Vertices.size(), Vector3::Zero());
  // Leftover indices that do not fill a triangle are ignored: with 7 indices only the first 6
  // count.
  for (std::size_t i = 0; i + 2 < Indices.size(); i += 3) {
    const Vector3& a = Vertices[Indices[i]];
    const Vector3& b = Vertices[Indices[i + 1]];
    const Vector3& c = Vertices[Indices[i + 2]];
    // Left unnormalised, so a larger triangle pulls the shared normal harder: one of area 2 weighs
    // four times one of area 0.5.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    for (std::size_t k = 0; k < 3; ++k) {
      Normals[Indices[i + k]] += face;
    }
  }
  for (Vector3& n : Normals) {
    n = n.Normalized();
  }
}

}  // namespace Engine
