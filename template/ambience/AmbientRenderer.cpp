/*
 * Remembers a renderer's shared material once, then uses it to find the snapshot with which the
 * renderer's own material is painted.
 */
#include "template/ambience/AmbientRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "template/ambience/AmbientMaterial.h"

namespace ZNV::PrototypeTemplate {

void AmbientRenderer::Awake() {
  if (!_init) {
    Create();
  }
}

// _init is set even when no renderer was found, so the lookup is not repeated.
void AmbientRenderer::Create() {
  Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
  _renderer = Engine::Ref<Engine::Renderer>(renderer);
  _originMaterial = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
  _init = true;
}

void AmbientRenderer::Init(const AmbientMaterial& ambient) {
  if (!_init) {
    Create();
  }
  ApplyAmbient(ambient);
}

void AmbientRenderer::ApplyAmbient(const AmbientMaterial& ambient) {
  // An ambience may arrive before Awake, so the setup runs here on demand.
  if (!_init) {
    Create();
  }
  // Without a shared material at creation there is nothing to look up.
  if (_originMaterial == nullptr) {
    return;
  }
  Engine::Log::Info(_originMaterial->Name());
  const int index = ambient.GetMaterialIndex(*_originMaterial);
  Engine::Renderer* renderer = _renderer.Get();
  // Checked before GetMaterial, so a renderer without a matching snapshot is never asked for its
  // own instance.
  if (index == -1 || renderer == nullptr) {
    return;
  }
  ambient.Item(index).ApplyTo(*renderer->GetMaterial());
}

}  // namespace ZNV::PrototypeTemplate
