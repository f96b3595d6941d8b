// A colour-ambience preset: the shared materials it repaints, its ambiences and which ambience belongs to
// which scene. Activating an ambience writes, at once and in this order, the fog colour, the main
// camera's background, the custom colours of the scene's AmbientSprites, (when instanced) the own
// materials of the scene's AmbientRenderers, the skybox and finally the shared materials.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "template/ambience/AmbientMaterial.h"
#include "template/ambience/AmbientSceneLink.h"

namespace Engine {
class Material;
}

namespace ZNV::PrototypeTemplate {

class AmbientPreset {
 public:
  // Position i of every ambience belongs to Materials[i].
  std::vector<std::shared_ptr<Engine::Material>> Materials;
  // An entry may be empty; selecting it activates nothing.
  std::vector<std::unique_ptr<AmbientMaterial>> AmbientMaterials;
  std::vector<AmbientSceneLink> ScenesAmbient;

  int AmbientCount() const { return static_cast<int>(AmbientMaterials.size()); }

  // Each returns whether an ambience was applied; a failed selection changes nothing.
  bool Active(int targetIndex, bool instanced) const;
  bool Active(std::string_view ambientTag, bool instanced) const;
  // std::out_of_range when the scene's link names no position of AmbientMaterials.
  bool ActiveAmbientScene(std::string_view sceneName, bool instanced) const;

  // Paints one material with its snapshot in the selected ambience, if both are found (a scene linked to
  // no position of AmbientMaterials included).
  void ApplyTo(Engine::Material& mat, int ambientIndex) const;
  void ApplyTo(Engine::Material& mat, std::string_view ambientTag) const;
  void ApplyToFromSceneName(Engine::Material& mat, std::string_view sceneName) const;

  // nullptr when there is none.
  AmbientMaterial* GetAmbient(int ambientIndex) const;
  AmbientMaterial* GetAmbient(std::string_view ambientTag) const;
  // The ambience's custom colour; black (0, 0, 0, 1) when the ambience is not found.
  Engine::Color GetColor(int ambientIndex, const std::string& id) const;
  Engine::Color GetColor(std::string_view ambientTag, const std::string& id) const;
  static Engine::Color GetColor(const AmbientMaterial& ambient, const std::string& id);
  // The first link of that scene / the first link to that ambience position; nullptr when none.
  AmbientSceneLink* GetSceneLink(std::string_view sceneName);
  AmbientSceneLink* GetSceneLink(int index);

  // Editing.
  // Appends an ambience captured from the current Materials and scene settings.
  AmbientMaterial& AddAmbient();
  void RemoveAmbient(const AmbientMaterial* mat);
  // Brings every ambience's snapshots in line with Materials.
  void UpdateMaterialList();
  void SetSceneLink(std::string_view sceneName, int index);
  void RemoveSceneLink(int ambientIndex);

 private:
  bool Apply(const AmbientMaterial* ambient, bool instanced) const;
  const AmbientSceneLink* FindSceneLink(std::string_view sceneName) const;
  AmbientMaterial* LinkedAmbient(std::string_view sceneName) const;
};

}  // namespace ZNV::PrototypeTemplate
