/*
 * Checks the built-in primitive meshes for size, matching vertex data and triangle winding.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace {

using namespace Engine;

TEST(MeshTest, BuiltInMeshesHaveTheirSizeAndWindClockwiseFromTheFront) {
  struct Case {
    PrimitiveType Type;
    Vector3 Max;
  };
  // These are half extents around the origin: the capsule and cylinder are 2 high, the plane is 10
  // by 10 and flat in y, and the quad is flat in z.
  const Case cases[] = {
      {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},   {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
      {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}},    {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    const auto mesh = Mesh::Builtin(c.Type);
    SCOPED_TRACE(mesh->Name);
    // A mesh without triangles would pass the winding loop below without a single check.
    ASSERT_GT(mesh->TriangleCount(), 0u);
    EXPECT_EQ(mesh->Vertices.size(), mesh->Normals.size());
    EXPECT_EQ(mesh->Vertices.size(), mesh->UV.size());
    const Vector3 max = mesh->BoundsMax();
    EXPECT_NEAR(max.x, c.Max.x, 1e-4f);
    EXPECT_NEAR(max.y, c.Max.y, 1e-4f);
    EXPECT_NEAR(max.z, c.Max.z, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMin().y, -c.Max.y, 1e-4f);
    for (std::size_t i = 0; i < mesh->Indices.size(); i += 3) {
      const auto a = mesh->Indices[i];
      const auto b = mesh->Indices[i + 1];
      const auto d = mesh->Indices[i + 2];
      // Checked before the indices are used, since a bad one would read past the vertices.
      ASSERT_LT(std::max({a, b, d}), mesh->Vertices.size());
      // The cross product must point the same way as the normal. For a = (0, 0, 0), b = (0, 1, 0),
      // d = (1, 0, 0) it is (0, 0, -1), towards a viewer looking along +z. A triangle with no area
      // gives zero and fails.
      const Vector3 face =
          Vector3::Cross(mesh->Vertices[b] - mesh->Vertices[a], mesh->Vertices[d] - mesh->Vertices[a]);
      EXPECT_GT(Vector3::Dot(face, mesh->Normals[a]), 0.0f) << "triangle " << i / 3;
    }
  }
  // The quad faces a camera that looks along +z.
  EXPECT_EQ(Mesh::Builtin(PrimitiveType::Quad)->Normals[0], Vector3::Back());
}

}  // namespace
