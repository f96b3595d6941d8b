// A mesh filter holds the mesh of an object; a mesh renderer draws it with its material.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class GameObject;

class MeshFilter final : public Component {
 public:
  explicit MeshFilter(std::shared_ptr<const Mesh> mesh = nullptr) : _mesh(std::move(mesh)) {}

  const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

 private:
  std::shared_ptr<const Mesh> _mesh;
};

class MeshRenderer final : public Renderer {
 public:
  // Draws with the default material unless given another.
  explicit MeshRenderer(std::shared_ptr<Material> material = nullptr);
};

// A new root object with a mesh filter of the built-in mesh and a mesh renderer.
GameObject& CreatePrimitive(PrimitiveType type, std::string name = "");

}  // namespace Engine
