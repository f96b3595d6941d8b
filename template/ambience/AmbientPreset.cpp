/*
 * Picks an ambience by position, tag or linked scene and writes it to the engine, and edits the
 * lists these choices rest on. The activations all end in Apply, which treats a null selection as
 * nothing to do. Snapshots pair with Materials by position, so after Materials changes,
 * UpdateMaterialList has to run before the next activation. Scene links point at ambiences by
 * position, while handles identify links by id and so still resolve when other links are added or
 * removed.
 */
#include "template/ambience/AmbientPreset.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace ZNV::PrototypeTemplate {

bool AmbientPreset::Active(int targetIndex, bool instanced) const {
  return Apply(GetAmbient(targetIndex), instanced);
}

bool AmbientPreset::Active(std::string_view ambientTag, bool instanced) const {
  return Apply(GetAmbient(ambientTag), instanced);
}

bool AmbientPreset::ActiveAmbientScene(std::string_view sceneName, bool instanced) const {
  return Apply(LinkedAmbient(sceneName), instanced);
}

bool AmbientPreset::Apply(const AmbientMaterial* ambient, bool instanced) const {
  // Leaving before the first write is what keeps a failed selection free of effects.
  if (ambient == nullptr) {
    return false;
  }
  const std::size_t count = Materials.size();
  if (ambient->UseFogColor) {
    Engine::RenderSettings::SetFogColor(ambient->FogColor());
  }
  if (Engine::Camera* camera = Engine::Camera::Main(); camera != nullptr && ambient->UseBackgroundColor) {
    camera->SetBackgroundColor(ambient->CameraColor());
  }
  ambient->ApplyCustomColors();
  if (instanced) {
    ambient->ApplyInstancedMat();
  }
  if (ambient->UseSkybox) {
    Engine::RenderSettings::SetSkybox(ambient->Skybox());
  }
  // Item throws std::out_of_range when the ambience has fewer snapshots than Materials has
  // entries. It is called before the null test, so even an empty material slot needs a snapshot.
  // Surplus snapshots are ignored.
  for (std::size_t i = 0; i < count; ++i) {
    const SerializedMaterial& snapshot = ambient->Item(static_cast<int>(i));
    if (Materials[i] != nullptr) {
      snapshot.ApplyTo(*Materials[i]);
    }
  }
  return true;
}

// The snapshot is found by shader and asset name, not by position in Materials, so mat may be
// another object than the shared material. A material without a snapshot is left as it is.
void AmbientPreset::ApplyTo(Engine::Material& mat, int ambientIndex) const {
  if (const AmbientMaterial* ambient = GetAmbient(ambientIndex)) {
    if (const int index = ambient->GetMaterialIndex(mat); index != -1) {
      ambient->Item(index).ApplyTo(mat);
    }
  }
}

void AmbientPreset::ApplyTo(Engine::Material& mat, std::string_view ambientTag) const {
  if (const AmbientMaterial* ambient = GetAmbient(ambientTag)) {
    if (const int index = ambient->GetMaterialIndex(mat); index != -1) {
      ambient->Item(index).ApplyTo(mat);
    }
  }
}

void AmbientPreset::ApplyToFromSceneName(Engine::Material& mat, std::string_view sceneName) const {
  // Unlike an activation, a link past the ambiences is just an ambience not found.
  if (const AmbientSceneLink* link = FindSceneLink(sceneName)) {
    ApplyTo(mat, link->AmbientIndex);
  }
}

AmbientMaterial* AmbientPreset::GetAmbient(int ambientIndex) const {
  if (ambientIndex < 0 || ambientIndex >= AmbientCount()) {
    return nullptr;
  }
  return AmbientMaterials[static_cast<std::size_t>(ambientIndex)].get();
}

// Empty entries are skipped, and of several ambiences with the same tag the first is taken.
AmbientMaterial* AmbientPreset::GetAmbient(std::string_view ambientTag) const {
  for (const auto& ambient : AmbientMaterials) {
    if (ambient != nullptr && ambient->Tag == ambientTag) {
      return ambient.get();
    }
  }
  return nullptr;
}

Engine::Color AmbientPreset::GetColor(int ambientIndex, const std::string& id) const {
  const AmbientMaterial* ambient = GetAmbient(ambientIndex);
  return ambient != nullptr ? ambient->GetColor(id) : Engine::Color::Black();
}

Engine::Color AmbientPreset::GetColor(std::string_view ambientTag, const std::string& id) const {
  const AmbientMaterial* ambient = GetAmbient(ambientTag);
  return ambient != nullptr ? ambient->GetColor(id) : Engine::Color::Black();
}

Engine::Color AmbientPreset::GetColor(const AmbientMaterial& ambient, const std::string& id) {
  return ambient.GetColor(id);
}

const AmbientSceneLink* AmbientPreset::FindSceneLink(std::string_view sceneName) const {
  for (const AmbientSceneLink& link : ScenesAmbient) {
    if (link.SceneName == sceneName) {
      return &link;
    }
  }
  return nullptr;
}

// With 4 ambiences, link values 0 to 3 pass, while -1 or 4 throws. A scene without a link, or a
// link to an empty entry, yields null instead, which Apply turns into false.
AmbientMaterial* AmbientPreset::LinkedAmbient(std::string_view sceneName) const {
  const AmbientSceneLink* link = FindSceneLink(sceneName);
  if (link == nullptr) {
    return nullptr;
  }
  if (link->AmbientIndex < 0 || link->AmbientIndex >= AmbientCount()) {
    throw std::out_of_range("Scene '" + link->SceneName + "' links ambience " +
                            std::to_string(link->AmbientIndex) + " of " + std::to_string(AmbientCount()));
  }
  return AmbientMaterials[static_cast<std::size_t>(link->AmbientIndex)].get();
}

// Id 0 marks a link that has none yet. Links can be put straight into the public ScenesAmbient, so
// the id is drawn when a handle is first asked for, and later calls reuse it.
AmbientPreset::SceneLinkHandle AmbientPreset::HandleOf(AmbientSceneLink& link) {
  if (link._id == 0) {
    link._id = _linkIds.Next();
  }
  return _linkIds.HandleOf(link._id);
}

AmbientPreset::SceneLinkHandle AmbientPreset::GetSceneLink(std::string_view sceneName) {
  const AmbientSceneLink* link = FindSceneLink(sceneName);
  // FindSceneLink gives a pointer to const, but HandleOf may have to store an id. The distance
  // from data() is the index of the same element, 2 for the third link, which gives writable
  // access.
  return link != nullptr ? HandleOf(ScenesAmbient[static_cast<std::size_t>(link - ScenesAmbient.data())])
                         : SceneLinkHandle{};
}

AmbientPreset::SceneLinkHandle AmbientPreset::GetSceneLink(int index) {
  for (AmbientSceneLink& link : ScenesAmbient) {
    if (link.AmbientIndex == index) {
      return HandleOf(link);
    }
  }
  return {};
}

std::uint64_t AmbientPreset::LinkId(const AmbientSceneLink& link) {
  return link._id;
}

std::size_t AmbientPreset::SceneLinkIndex(const SceneLinkHandle& link) const {
  return _linkIds.Position(link, ScenesAmbient, LinkId,
                           "The preset has no such scene link: it was removed, or the handle is another "
                           "preset's");
}

bool AmbientPreset::Holds(const SceneLinkHandle& link) const {
  return _linkIds.Find(link, ScenesAmbient, LinkId) != ScenesAmbient.size();
}

AmbientSceneLink AmbientPreset::SceneLinkAt(const SceneLinkHandle& link) const {
  return ScenesAmbient[SceneLinkIndex(link)];
}

// Each ambience is allocated on its own, so the returned reference stays valid when the vector
// grows, until that ambience is removed.
AmbientMaterial& AmbientPreset::AddAmbient() {
  AmbientMaterials.push_back(std::make_unique<AmbientMaterial>(Materials, this));
  return *AmbientMaterials.back();
}

// Compares addresses, not contents. Erasing destroys the ambience, so pointers and references to
// it must not be used afterwards; an address that is not in the list changes nothing.
void AmbientPreset::RemoveAmbient(const AmbientMaterial* mat) {
  const auto found = std::find_if(AmbientMaterials.begin(), AmbientMaterials.end(),
                                  [&](const std::unique_ptr<AmbientMaterial>& a) { return a.get() == mat; });
  if (found != AmbientMaterials.end()) {
    AmbientMaterials.erase(found);
  }
}

void AmbientPreset::UpdateMaterialList() {
  for (const auto& ambient : AmbientMaterials) {
    if (ambient != nullptr) {
      ambient->UpdateMaterialList(Materials, this);
    }
  }
}

// An existing link of the scene is redirected in place, so repeated calls for one scene don't pile
// up links.
void AmbientPreset::SetSceneLink(std::string_view sceneName, int index) {
  if (FindSceneLink(sceneName) == nullptr) {
    ScenesAmbient.emplace_back(std::string(sceneName), index);
    return;
  }
  SetSceneLink(GetSceneLink(sceneName), index);
}

void AmbientPreset::SetSceneLink(const SceneLinkHandle& link, int index) {
  ScenesAmbient[SceneLinkIndex(link)].AmbientIndex = index;
}

// Only the first link to that position goes; further links to it stay.
void AmbientPreset::RemoveSceneLink(int ambientIndex) {
  const auto found =
      std::find_if(ScenesAmbient.begin(), ScenesAmbient.end(),
                   [&](const AmbientSceneLink& link) { return link.AmbientIndex == ambientIndex; });
  if (found != ScenesAmbient.end()) {
    ScenesAmbient.erase(found);
  }
}

void AmbientPreset::RemoveSceneLink(const SceneLinkHandle& link) {
  ScenesAmbient.erase(ScenesAmbient.begin() + static_cast<std::ptrdiff_t>(SceneLinkIndex(link)));
}

}  // namespace ZNV::PrototypeTemplate
