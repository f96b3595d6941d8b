// The rendering model of the running engine: the live renderers and cameras, the render settings and the
// shared assets by name (the screen's size is Engine::Screen's). The windowed renderer draws from it;
// headless runs keep it up to date all the same (trails record their points once per frame after animation
// and particles).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PassList.h"
#include "engine/render/RenderSettings.h"
#include "engine/run/RuntimeModule.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RunModules;
struct TimeState;
class Shader;
class Texture;
class TrailRenderer;

class RenderModule final : public RuntimeModule {
 public:
  explicit RenderModule(RunModules& modules);
  ~RenderModule() override;

  ModuleSlot Slot() const override { return ModuleSlot::Trails; }
  void OnParticles() override;

  RenderSettingsState& Settings() { return _settings; }

  // A window draws this model. Scenery that only shows on screen (a stadium, its crowd) is built only then,
  // so headless runs pay nothing for it.
  bool Presented() const { return _presented; }
  void SetPresented(bool presented) { _presented = presented; }

  // Live renderers and cameras in creation order.
  const std::vector<Renderer*>& Renderers() const { return _renderers; }
  const std::vector<Camera*>& Cameras() const { return _cameras; }

  // Shared assets by name; adding one under a taken name replaces it.
  void AddMaterial(std::shared_ptr<Material> material);
  std::shared_ptr<Material> CreateMaterial(const std::string& name, std::shared_ptr<const Shader> shader);
  std::shared_ptr<Material> FindMaterial(const std::string& name) const;
  void AddTexture(std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> FindTexture(const std::string& name) const;
  void AddMesh(std::shared_ptr<const Mesh> mesh);
  // Added meshes, then the built-in ones by their names ("Sphere", "Cube", ...).
  std::shared_ptr<const Mesh> FindMesh(const std::string& name) const;

  // "Default-Material" (Standard), "Sprites-Default" and "Default-Line" (Unlit/Color).
  const std::shared_ptr<Material>& DefaultMaterial() const { return _defaultMaterial; }
  const std::shared_ptr<Material>& DefaultSpriteMaterial() const { return _defaultSpriteMaterial; }
  const std::shared_ptr<Material>& DefaultLineMaterial() const { return _defaultLineMaterial; }

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void RegisterTrail(TrailRenderer& trail);
  void UnregisterTrail(TrailRenderer& trail);

 private:
  const TimeState& _time;
  RenderSettingsState _settings;
  bool _presented = false;
  std::vector<Renderer*> _renderers;
  std::vector<Camera*> _cameras;
  PassList<TrailRenderer> _trails;
  std::map<std::string, std::shared_ptr<Material>> _materials;
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  std::map<std::string, std::shared_ptr<const Mesh>> _meshes;
  std::shared_ptr<Material> _defaultMaterial;
  std::shared_ptr<Material> _defaultSpriteMaterial;
  std::shared_ptr<Material> _defaultLineMaterial;
};

}  // namespace Engine
