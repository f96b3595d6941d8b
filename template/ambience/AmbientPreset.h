// A colour-ambience preset: the shared materials it repaints, its ambiences and which ambience belongs to
// which scene. Activating an ambience writes, at once and in this order, the fog colour, the main
// camera's background, the custom colours of the scene's AmbientSprites, (when instanced) the own
// materials of the scene's AmbientRenderers, the skybox and finally the shared materials.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "template/ambience/AmbientMaterial.h"
#include "template/ambience/AmbientSceneLink.h"
#include "template/ambience/EntryHandle.h"

namespace Engine {
class Material;
}

namespace ZNV::PrototypeTemplate {

class AmbientPreset {
 public:
  // Names one link of ScenesAmbient (see EntryHandle).
  using SceneLinkHandle = EntryHandle<AmbientSceneLink>;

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
  // The first link of that scene / the first link to that ambience position; an empty handle when none.
  SceneLinkHandle GetSceneLink(std::string_view sceneName);
  SceneLinkHandle GetSceneLink(int index);
  // Whether `link` names a link of ScenesAmbient.
  bool Holds(const SceneLinkHandle& link) const;
  // A copy of the link `link` names. It and the edits through a handle refuse one that names none of
  // this preset's links (removed, or another preset's) with std::invalid_argument.
  AmbientSceneLink SceneLinkAt(const SceneLinkHandle& link) const;

  // Editing.
  // Appends an ambience captured from the current Materials and scene settings.
  AmbientMaterial& AddAmbient();
  void RemoveAmbient(const AmbientMaterial* mat);
  // Brings every ambience's snapshots in line with Materials.
  void UpdateMaterialList();
  void SetSceneLink(std::string_view sceneName, int index);
  // Points that link at ambience position `index`.
  void SetSceneLink(const SceneLinkHandle& link, int index);
  void RemoveSceneLink(int ambientIndex);
  // Removes that link.
  void RemoveSceneLink(const SceneLinkHandle& link);

 private:
  bool Apply(const AmbientMaterial* ambient, bool instanced) const;
  const AmbientSceneLink* FindSceneLink(std::string_view sceneName) const;
  AmbientMaterial* LinkedAmbient(std::string_view sceneName) const;
  // Gives the link its identity if it has none yet.
  SceneLinkHandle HandleOf(AmbientSceneLink& link);
  static std::uint64_t LinkId(const AmbientSceneLink& link);
  // The position in ScenesAmbient of the link `link` names; std::invalid_argument when there is none.
  std::size_t SceneLinkIndex(const SceneLinkHandle& link) const;

  EntryIds<AmbientSceneLink> _linkIds;
};

}  // namespace ZNV::PrototypeTemplate
