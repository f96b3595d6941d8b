/*
 * Gives mesh renderers their default material and assembles ready-to-draw objects by pairing a
 * filter, which holds a built-in mesh, with a renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material)
                                   : RunModules::Current().Get<RenderModule>().DefaultMaterial()) {}

GameObject& CreatePrimitive(PrimitiveType type, std::string name) {
  std::shared_ptr<const Mesh> mesh = Mesh::Builtin(type);
  GameObject& object = GameObject::Create(name.empty() ? mesh->Name : std::move(name));
  // Objects of the same type share one mesh; only their components are their own.
  object.AddComponent<MeshFilter>(mesh);
  object.AddComponent<MeshRenderer>();
  return object;
}

}  // namespace Engine
