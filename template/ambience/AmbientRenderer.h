// Binds a renderer to the ambiences: on activation with `instanced`, the renderer's own material instance
// is painted with the snapshot of the shared material it had when this component was made. The renderer
// then no longer follows the shared asset.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace ZNV::PrototypeTemplate {

class AmbientMaterial;

class AmbientRenderer final : public Engine::Behaviour {
 public:
  void Init(const AmbientMaterial& ambient);
  void ApplyAmbient(const AmbientMaterial& ambient);

  const std::shared_ptr<Engine::Material>& OriginMaterial() const { return _originMaterial; }

 protected:
  void Awake() override;

 private:
  void Create();

  bool _init = false;
  Engine::Ref<Engine::Renderer> _renderer;
  std::shared_ptr<Engine::Material> _originMaterial;
};

}  // namespace ZNV::PrototypeTemplate
