// What draws an object: an enabled flag and a material.
//
// SharedMaterial() is the asset the renderer draws with. GetMaterial() makes the renderer its own copy
// of it on first access and returns that copy from then on (SharedMaterial() then returns it too): the
// renderer no longer follows changes to the shared asset, and changes to its copy reach no other
// renderer. Setting a material (shared or not) drops the renderer's own copy.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"

namespace Engine {

class Material;
class RenderModule;

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Enabled and on an object shown in the hierarchy.
  bool IsVisible() const;

  const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own instance, made on first access; nullptr when it has no material at all.
  Material* GetMaterial();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  bool HasOwnMaterial() const { return _ownsMaterial; }

  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

 protected:
  explicit Renderer(std::shared_ptr<Material> material);
  RenderModule& Module() const { return *_module; }

 private:
  RenderModule* _module;
  std::shared_ptr<Material> _material;
  bool _ownsMaterial = false;
  bool _enabled = true;
  int _sortingOrder = 0;
};

}  // namespace Engine
