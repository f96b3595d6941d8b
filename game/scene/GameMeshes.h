// Meshes of the game made in code: the football's panels, and a builder that merges many boxes into one
// mesh (a stand's steps and its crowd), each box coloured by a texel of a palette texture, so a whole
// stadium is one mesh and one draw call.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Template::Game::Scripts::Scene::GameMeshes {

// The classic truncated-icosahedron ball of diameter 1, its panels rounded onto the sphere with a narrow
// seam between them: the twenty hexagons, or the twelve pentagons.
std::shared_ptr<const Engine::Mesh> BallHexagons();
std::shared_ptr<const Engine::Mesh> BallPentagons();

class BoxMesh {
 public:
  explicit BoxMesh(std::string name);

  // A box turned `yawDegrees` about the vertical, its sides at texture coordinate `uv` and its top at `top`.
  // Boxes stand on the ground or on each other and are seen from the side their front (-z before the turn)
  // faces, so they have no bottom or back face.
  void Box(const Engine::Vector3& center, const Engine::Vector3& size, float yawDegrees, Engine::Vector2 uv,
           Engine::Vector2 top);
  void Box(const Engine::Vector3& center, const Engine::Vector3& size, float yawDegrees, Engine::Vector2 uv) {
    Box(center, size, yawDegrees, uv, uv);
  }
  // A box, back face included, whose front face shows the texture from u0 to u1; its other faces take the
  // colour at (u0, 0).
  void Panel(const Engine::Vector3& center, const Engine::Vector3& size, float yawDegrees, float u0,
             float u1);
  // Room for this many boxes, so that building a large mesh does not copy it as it grows.
  void Reserve(std::size_t boxes);
  std::shared_ptr<const Engine::Mesh> Done();

 private:
  void Face(const Engine::Vector3 (&corners)[4], const Engine::Vector3& normal,
            const Engine::Vector2 (&uv)[4]);
  void Faces(const Engine::Vector3& center, const Engine::Vector3& size, float yawDegrees,
             const Engine::Vector2 (&front)[4], Engine::Vector2 sides, Engine::Vector2 top, bool back);

  std::shared_ptr<Engine::Mesh> _mesh;
};

}  // namespace Template::Game::Scripts::Scene::GameMeshes
