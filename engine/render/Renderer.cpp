/*
 * Ties a renderer to its run's render module from construction to destruction, and decides when
 * its shared material gives way to a private copy.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

Renderer::Renderer(std::shared_ptr<Material> material)
    : _module(&RunModules::Current().Get<RenderModule>()), _material(std::move(material)) {
  _module->Register(*this);
}

Renderer::~Renderer() {
  _module->Unregister(*this);
}

bool Renderer::IsVisible() const {
  return _enabled && GetGameObject().ActiveInHierarchy();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  // The new material counts as shared, so the next GetMaterial() copies it again.
  _ownsMaterial = false;
}

Material* Renderer::GetMaterial() {
  if (_material == nullptr) {
    return nullptr;
  }
  if (!_ownsMaterial) {
    _material = std::make_shared<Material>(*_material);
    _ownsMaterial = true;
  }
  return _material.get();
}

}  // namespace Engine
