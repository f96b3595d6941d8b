/*
 * Builds meshes in code: the two panel sets of a football and boxes gathered into one mesh. The
 * ball is an icosahedron with its corners cut off; MakeBall finds the corners of each panel, and
 * AddPanel orders, shrinks, subdivides and projects them onto the sphere. BoxMesh appends to a
 * single mesh: Panel and Box choose texture coordinates, Faces places the sides and Face writes
 * vertices and indices. Done hands that mesh out.
 */
#include "game/scene/GameMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Template::Game::Scripts::Scene::GameMeshes {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The ball's radius and how far each panel is drawn in from its edges, as a share of its size.
constexpr float Radius = 0.5f;
// At 0.06 a corner keeps 94% of its distance from the panel centre, which leaves the gap between
// neighbouring panels.
constexpr float Seam = 0.06f;
// Each panel's fan triangles are cut into Subdivisions² pieces so the panel follows the sphere.
constexpr int Subdivisions = 3;

// The golden ratio makes all edges equal: (-1, phi, 0) and (1, phi, 0) are 2 apart, the length
// MakeBall tests for.
std::array<Vector3, 12> IcosahedronVertices() {
  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  return {Vector3{-1, phi, 0}, {1, phi, 0},  {-1, -phi, 0}, {1, -phi, 0}, {0, -1, phi},  {0, 1, phi},
          {0, -1, -phi},       {0, 1, -phi}, {phi, 0, -1},  {phi, 0, 1},  {-phi, 0, -1}, {-phi, 0, 1}};
}

// The panel around `center` with its corners in order around it, each drawn in towards the centre by the
// seam, rounded onto the sphere.
void AddPanel(Engine::Mesh& mesh, std::vector<Vector3> corners) {
  Vector3 center = Vector3::Zero();
  for (const Vector3& c : corners) {
    center += c;
  }
  center = center / static_cast<float>(corners.size());
  const Vector3 normal = center.Normalized();
  // Two axes in the panel's plane give each corner an angle. Sorting by it lets callers pass
  // corners in any order, while the fan below needs neighbours side by side.
  const Vector3 a = (corners[0] - center).Normalized();
  const Vector3 b = Vector3::Cross(normal, a);
  std::sort(corners.begin(), corners.end(), [&](const Vector3& p, const Vector3& q) {
    const Vector3 dp = p - center;
    const Vector3 dq = q - center;
    return std::atan2(Vector3::Dot(dp, b), Vector3::Dot(dp, a)) <
           std::atan2(Vector3::Dot(dq, b), Vector3::Dot(dq, a));
  });
  // The point is pushed out to the sphere and its direction doubles as the normal, so flat panels
  // shade as round. One fixed UV serves the whole ball.
  const auto vertex = [&mesh](const Vector3& p) {
    const Vector3 n = p.Normalized();
    mesh.Vertices.push_back(n * Radius);
    mesh.Normals.push_back(n);
    mesh.UV.push_back({0.5f, 0.5f});
    return static_cast<std::uint32_t>(mesh.Vertices.size() - 1);
  };
  // One fan triangle per panel edge; the modulo joins the last corner to the first. Fans do not
  // share vertices.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 p = center + (corners[i] - center) * (1.0f - Seam);
    const Vector3 q = center + (corners[(i + 1) % corners.size()] - center) * (1.0f - Seam);
    // Barycentric rows from the centre towards the edge p-q.
    std::vector<std::vector<std::uint32_t>> rows;
    // Row r holds r + 1 points, so three subdivisions give 1 + 2 + 3 + 4 = 10 vertices. Row 0 is
    // the centre alone, where s would otherwise divide by zero.
    for (int r = 0; r <= Subdivisions; ++r) {
      std::vector<std::uint32_t> row;
      for (int k = 0; k <= r; ++k) {
        const float t = static_cast<float>(r) / Subdivisions;
        const float s = r > 0 ? static_cast<float>(k) / static_cast<float>(r) : 0.0f;
        row.push_back(vertex(center + ((p - center) * (1.0f - s) + (q - center) * s) * t));
      }
      rows.push_back(std::move(row));
    }
    // Wound clockwise seen from outside (the world is left-handed).
    const auto triangle = [&mesh](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
      const Vector3 face =
          Vector3::Cross(mesh.Vertices[i1] - mesh.Vertices[i0], mesh.Vertices[i2] - mesh.Vertices[i0]);
      // The ball is centred on the origin, so a vertex position also serves as the outward
      // direction for this test.
      if (Vector3::Dot(face, mesh.Vertices[i0]) < 0.0f) {
        std::swap(i1, i2);
      }
      mesh.Indices.insert(mesh.Indices.end(), {i0, i1, i2});
    };
    // Each row step adds r + 1 triangles pointing one way and r the other: 1 + 3 + 5 = 9 per fan
    // triangle.
    for (int r = 0; r < Subdivisions; ++r) {
      for (int k = 0; k <= r; ++k) {
        triangle(rows[r][k], rows[r + 1][k], rows[r + 1][k + 1]);
        if (k < r) {
          triangle(rows[r][k], rows[r + 1][k + 1], rows[r][k + 1]);
        }
      }
    }
  }
}

std::shared_ptr<const Engine::Mesh> MakeBall(bool pentagons) {
  auto mesh = std::make_shared<Engine::Mesh>(pentagons ? "BallPentagons" : "BallHexagons");
  const std::array<Vector3, 12> v = IcosahedronVertices();
  // Neighbours on the icosahedron are two apart (its edge length).
  const auto joined = [&v](std::size_t i, std::size_t j) {
    // The next larger distance between vertices is about 3.24, so the tolerance only absorbs
    // rounding.
    return std::abs(Vector3::Distance(v[i], v[j]) - 2.0f) < 1e-3f;
  };
  // The point a third of the way along the edge, nearer to `from`; cut(i, j) and cut(j, i) are
  // therefore the edge's two different cut points.
  const auto cut = [&v](std::size_t from, std::size_t to) { return (v[from] * 2.0f + v[to]) / 3.0f; };
  if (pentagons) {
    // Each vertex has five neighbours, so cutting it off leaves a pentagon: twelve in all.
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::vector<Vector3> corners;
      for (std::size_t j = 0; j < v.size(); ++j) {
        if (j != i && joined(i, j)) {
          corners.push_back(cut(i, j));
        }
      }
      AddPanel(*mesh, corners);
    }
  } else {
    // Three mutually joined vertices form a face, and i < j < k visits each of the twenty once.
    // Its three edges give two cut points each, the hexagon's six corners.
    for (std::size_t i = 0; i < v.size(); ++i) {
      for (std::size_t j = i + 1; j < v.size(); ++j) {
        for (std::size_t k = j + 1; k < v.size(); ++k) {
          if (joined(i, j) && joined(j, k) && joined(i, k)) {
            AddPanel(*mesh, {cut(i, j), cut(j, i), cut(j, k), cut(k, j), cut(k, i), cut(i, k)});
          }
        }
      }
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<const Engine::Mesh> BallHexagons() {
  // Built on the first call and shared by later callers, hence const.
  static const std::shared_ptr<const Engine::Mesh> mesh = MakeBall(false);
  return mesh;
}

std::shared_ptr<const Engine::Mesh> BallPentagons() {
  static const std::shared_ptr<const Engine::Mesh> mesh = MakeBall(true);
  return mesh;
}

BoxMesh::BoxMesh(std::string name) : _mesh(std::make_shared<Engine::Mesh>(std::move(name))) {}

// Corners must run in order around the rectangle, as both triangles share the diagonal from corner
// 0 to corner 2. Each face has its own four vertices, which keeps normals and UVs separate at the
// box edges.
void BoxMesh::Face(const Vector3 (&corners)[4], const Vector3& normal, const Vector2 (&uv)[4]) {
  const auto first = static_cast<std::uint32_t>(_mesh->Vertices.size());
  for (int i = 0; i < 4; ++i) {
    _mesh->Vertices.push_back(corners[i]);
    _mesh->Normals.push_back(normal);
    _mesh->UV.push_back(uv[i]);
  }
  // Wound as the built-in meshes are: clockwise seen from the side the normal faces.
  const bool flip =
      Vector3::Dot(Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0.0f;
  if (flip) {
    _mesh->Indices.insert(_mesh->Indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  } else {
    _mesh->Indices.insert(_mesh->Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

void BoxMesh::Faces(const Vector3& center, const Vector3& size, float yawDegrees, const Vector2 (&front)[4],
                    Vector2 sides, Vector2 top, bool back) {
  const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f);
  const Vector3 h = size * 0.5f;
  // Takes signs, not lengths: at(-1, -1, -1) is the lower left front corner. The yaw turns about
  // the box's centre, and the normals below get the same turn.
  const auto at = [&](float x, float y, float z) {
    return center + turn * Vector3(x * h.x, y * h.y, z * h.z);
  };
  const Vector2 plain[4] = {sides, sides, sides, sides};
  const Vector2 lid[4] = {top, top, top, top};
  // Front (-z), back (+z), left (-x), right (+x), top.
  Face({at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1)}, turn * Vector3::Back(), front);
  if (back) {
    Face({at(1, -1, 1), at(-1, -1, 1), at(-1, 1, 1), at(1, 1, 1)}, turn * Vector3::Forward(), plain);
  }
  Face({at(-1, -1, 1), at(-1, -1, -1), at(-1, 1, -1), at(-1, 1, 1)}, turn * Vector3::Left(), plain);
  Face({at(1, -1, -1), at(1, -1, 1), at(1, 1, 1), at(1, 1, -1)}, turn * Vector3::Right(), plain);
  Face({at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1), at(-1, 1, 1)}, turn * Vector3::Up(), lid);
}

// Only the front spans the strip from u0 to u1; the other faces sample a single point near its
// lower left.
void BoxMesh::Panel(const Vector3& center, const Vector3& size, float yawDegrees, float u0, float u1) {
  const Vector2 front[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
  const Vector2 flat{u0, 0.02f};
  Faces(center, size, yawDegrees, front, flat, flat, true);
}

void BoxMesh::Box(const Vector3& center, const Vector3& size, float yawDegrees, Vector2 uv, Vector2 top) {
  const Vector2 front[4] = {uv, uv, uv, uv};
  Faces(center, size, yawDegrees, front, uv, top, false);
}

// Sized for five faces of 4 vertices and 6 indices, the most a box gets, since no bottom is made;
// Box, without a back, uses 16 and 24.
void BoxMesh::Reserve(std::size_t boxes) {
  _mesh->Vertices.reserve(boxes * 20);
  _mesh->Normals.reserve(boxes * 20);
  _mesh->UV.reserve(boxes * 20);
  _mesh->Indices.reserve(boxes * 30);
}

std::shared_ptr<const Engine::Mesh> BoxMesh::Done() {
  // This is the builder's own mesh, not a copy: faces added later would show up in it too.
  return _mesh;
}

}  // namespace Template::Game::Scripts::Scene::GameMeshes
