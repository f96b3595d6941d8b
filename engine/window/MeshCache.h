// GL copies of meshes, uploaded on first draw and drawn from GPU buffers from then on, so a mesh of many
// thousand triangles (a stand's crowd) costs one draw call a frame and no copying. Meshes are immutable once
// drawn; the copy of a mesh is dropped once the mesh no longer exists.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace Engine {

class Mesh;

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Draws the mesh's triangles with the program in use (attributes: position, normal, uv).
  void Draw(const std::shared_ptr<const Mesh>& mesh);
  // Deletes the GL copies of meshes that no longer exist; once per frame.
  void DropExpired();
  std::size_t Size() const { return _meshes.size(); }

 private:
  struct Entry {
    unsigned Vao = 0;
    unsigned Vbo = 0;
    unsigned Ibo = 0;
    int IndexCount = 0;
    std::weak_ptr<const Mesh> Source;
  };
  static Entry Upload(const std::shared_ptr<const Mesh>& mesh);
  static void Release(Entry& entry);

  std::unordered_map<const Mesh*, Entry> _meshes;
};

}  // namespace Engine
