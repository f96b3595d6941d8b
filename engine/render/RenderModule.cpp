/*
 * Keeps the lists of live renderers, cameras and trails, and the shared assets by name. Objects
 * enter and leave the lists through the Register and Unregister calls, and the lists do not own
 * them. Assets are held by shared pointers, so replacing one leaves it alive for whoever still
 * uses it. OnParticles drives the trails once per call.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
  // Keeps the order of the remaining entries and does nothing if the item is absent.
  std::erase(list, item);
}
}  // namespace

// Keeps a reference to the time state, which must therefore outlive this module. The default
// materials are not entered in the name map, so FindMaterial does not find them unless they are
// added.
RenderModule::RenderModule(RunModules& modules)
    : _time(modules.Get<TimeState>()),
      _defaultMaterial(std::make_shared<Material>(Shader::Standard(), "Default-Material")),
      _defaultSpriteMaterial(std::make_shared<Material>(Shader::Find("Sprites/Default"), "Sprites-Default")),
      _defaultLineMaterial(std::make_shared<Material>(Shader::Find("Unlit/Color"), "Default-Line")) {}

RenderModule::~RenderModule() = default;

void RenderModule::OnParticles() {
  // Read once, so all trails of this pass record the same moment.
  const double now = _time.Time;
  // Trails made while recording start next frame.
  _trails.ForEach([now](TrailRenderer& trail) { trail.Record(now); });
  _trails.Compact();
}

void RenderModule::AddMaterial(std::shared_ptr<Material> material) {
  if (material != nullptr) {
    // Filed under the name it has now; a later SetName does not move the entry.
    const std::string name = material->Name();
    _materials[name] = std::move(material);
  }
}

std::shared_ptr<Material> RenderModule::CreateMaterial(const std::string& name,
                                                       std::shared_ptr<const Shader> shader) {
  // A null shader throws here, before the map is touched, so an existing material of that name
  // stays.
  auto material = std::make_shared<Material>(std::move(shader), name);
  _materials[name] = material;
  return material;
}

std::shared_ptr<Material> RenderModule::FindMaterial(const std::string& name) const {
  const auto it = _materials.find(name);
  return it != _materials.end() ? it->second : nullptr;
}

void RenderModule::AddTexture(std::shared_ptr<Texture> texture) {
  if (texture != nullptr) {
    const std::string name = texture->Name();
    _textures[name] = std::move(texture);
  }
}

std::shared_ptr<Texture> RenderModule::FindTexture(const std::string& name) const {
  const auto it = _textures.find(name);
  return it != _textures.end() ? it->second : nullptr;
}

void RenderModule::AddMesh(std::shared_ptr<const Mesh> mesh) {
  if (mesh != nullptr) {
    const std::string name = mesh->Name;
    _meshes[name] = std::move(mesh);
  }
}

std::shared_ptr<const Mesh> RenderModule::FindMesh(const std::string& name) const {
  // Looked up first, so an added mesh named "Cube" hides the built-in one.
  if (const auto it = _meshes.find(name); it != _meshes.end()) {
    return it->second;
  }
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                             PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
    if (Mesh::Builtin(type)->Name == name) {
      return Mesh::Builtin(type);
    }
  }
  return nullptr;
}

void RenderModule::Register(Renderer& renderer) {
  // The plain pointer stays until Unregister, which must run before the renderer is destroyed.
  // Registering twice lists it twice, and one Unregister removes both entries.
  _renderers.push_back(&renderer);
}
void RenderModule::Unregister(Renderer& renderer) {
  Remove(_renderers, &renderer);
}
void RenderModule::Register(Camera& camera) {
  _cameras.push_back(&camera);
}
void RenderModule::Unregister(Camera& camera) {
  Remove(_cameras, &camera);
}
void RenderModule::RegisterTrail(TrailRenderer& trail) {
  _trails.Add(trail);
}
void RenderModule::UnregisterTrail(TrailRenderer& trail) {
  _trails.Remove(trail);
}

}  // namespace Engine
