/*
 * Keeps one vertex array with its vertex and index buffers per mesh, keyed by the mesh's address.
 * Draw finds or uploads the copy and issues one indexed call; DropExpired sweeps out the copies
 * whose mesh is gone. An entry holds its mesh weakly, so the cache keeps no mesh alive and can
 * tell a reused address from the mesh it uploaded.
 */
#include "engine/window/MeshCache.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/window/Gl.h"

namespace Engine {

MeshCache::~MeshCache() {
  for (auto& [key, entry] : _meshes) {
    Release(entry);
  }
}

MeshCache::Entry MeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
  Entry entry;
  entry.Source = mesh;
  const std::size_t count = mesh->Vertices.size();
  // Normals and texture coordinates count only when there is one for each vertex; otherwise all
  // vertices get the up vector or zero, and a short array is not read past its end.
  const bool hasNormals = mesh->Normals.size() == count;
  const bool hasUv = mesh->UV.size() == count;
  std::vector<float> vertices;
  vertices.reserve(count * 8);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& p = mesh->Vertices[i];
    const Vector3 n = hasNormals ? mesh->Normals[i] : Vector3::Up();
    const Vector2 uv = hasUv ? mesh->UV[i] : Vector2{};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  // Triangles naming a vertex the mesh does not have are left out whole.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh->Indices.size());
  // One or two indices left over at the end are ignored: 7 indices make two triangles.
  for (std::size_t i = 0; i + 2 < mesh->Indices.size(); i += 3) {
    const std::uint32_t a = mesh->Indices[i];
    const std::uint32_t b = mesh->Indices[i + 1];
    const std::uint32_t c = mesh->Indices[i + 2];
    if (a < count && b < count && c < count) {
      indices.insert(indices.end(), {a, b, c});
    }
  }
  entry.IndexCount = static_cast<int>(indices.size());
  glGenVertexArrays(1, &entry.Vao);
  glGenBuffers(1, &entry.Vbo);
  glGenBuffers(1, &entry.Ibo);
  glBindVertexArray(entry.Vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.Vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers its index buffer, so this happens while it is bound, and Draw has
  // to bind nothing else.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // A vertex is 8 floats, 32 bytes, with position, normal and uv at bytes 0, 12 and 24.
  const GLsizei stride = 8 * static_cast<GLsizei>(sizeof(float));
  const int sizes[3] = {3, 3, 2};
  std::size_t offset = 0;
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[attribute]);
  }
  glBindVertexArray(0);
  return entry;
}

void MeshCache::Release(Entry& entry) {
  glDeleteBuffers(1, &entry.Ibo);
  glDeleteBuffers(1, &entry.Vbo);
  glDeleteVertexArrays(1, &entry.Vao);
  // Zeroed names make a second release harmless, since GL ignores the name 0.
  entry = {};
}

void MeshCache::Draw(const std::shared_ptr<const Mesh>& mesh) {
  auto it = _meshes.find(mesh.get());
  // An address reused by a new mesh after the old one went is a new mesh.
  if (it != _meshes.end() && it->second.Source.lock() != mesh) {
    Release(it->second);
    _meshes.erase(it);
    it = _meshes.end();
  }
  if (it == _meshes.end()) {
    it = _meshes.emplace(mesh.get(), Upload(mesh)).first;
  }
  // A mesh without usable triangles keeps its entry, so it is not uploaded again on each draw.
  if (it->second.IndexCount == 0) {
    return;
  }
  glBindVertexArray(it->second.Vao);
  glDrawElements(GL_TRIANGLES, it->second.IndexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void MeshCache::DropExpired() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (it->second.Source.expired()) {
      Release(it->second);
      // erase returns the next entry, so only the other branch advances.
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
