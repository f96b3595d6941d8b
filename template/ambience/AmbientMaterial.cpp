/*
 * Keeps the state of one ambience and writes it into the running engine. Material snapshots are
 * held by position and compared with a material list by shader and asset name, so a refresh
 * replaces only those that no longer fit. The scene-wide setters store their value first and then
 * call the Apply counterpart, which reaches the engine only when the matching Use flag is set.
 * Custom colours live in two parallel lists, the colours and their ids; an edit must keep both in
 * step, because a handle is resolved through the id list.
 */
#include "template/ambience/AmbientMaterial.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/ambience/AmbientRenderer.h"
#include "template/ambience/AmbientSprite.h"

namespace ZNV::PrototypeTemplate {

namespace {

using ZNV::Kit::BaseKit::Utils::Precondition;

// The check has to come before the dereference; the constructor and UpdateMaterialList both rely
// on it for their list entries.
SerializedMaterial Capture(const std::shared_ptr<Engine::Material>& material, const AmbientPreset* preset) {
  Precondition::CheckNotNull(material);
  return SerializedMaterial(*material, preset);
}

// The handle lookups take a function that reads an entry's id; the ids here are the entries
// themselves, so it hands its argument back.
std::uint64_t ColorId(std::uint64_t id) {
  return id;
}

// A null material never matches. Names are compared, not pointers, so another material object with
// the same shader and asset name counts as the same one.
bool Matches(const SerializedMaterial& snapshot, const std::shared_ptr<Engine::Material>& material) {
  return material != nullptr && snapshot.ShaderName() == material->GetShader().Name() &&
         snapshot.AssetName() == material->Name();
}

}  // namespace

AmbientMaterial::AmbientMaterial(const std::vector<std::shared_ptr<Engine::Material>>& sourceList,
                                 const AmbientPreset* ambients) {
  _materials.reserve(sourceList.size());
  for (const auto& material : sourceList) {
    _materials.push_back(Capture(material, ambients));
  }
  _fogColor = Engine::RenderSettings::FogColor();
  if (const Engine::Camera* camera = Engine::Camera::Main()) {
    _camColor = camera->BackgroundColor();
  }
}

AmbientMaterial::AmbientMaterial(Stored stored)
    : Tag(std::move(stored.Tag)),
      UseFogColor(stored.UseFogColor),
      UseSkybox(stored.UseSkybox),
      UseBackgroundColor(stored.UseBackgroundColor),
      _materials(std::move(stored.Materials)),
      _fogColor(stored.FogColor),
      _camColor(stored.CameraColor),
      _skybox(std::move(stored.Skybox)),
      _customColors(std::move(stored.CustomColors)) {
  // Stored holds no ids, so each colour gets a fresh one here; without them GetColorMaterial would
  // read past the end of the id list.
  _colorIds.reserve(_customColors.size());
  for (std::size_t i = 0; i < _customColors.size(); ++i) {
    _colorIds.push_back(_colorHandles.Next());
  }
}

SerializedMaterial& AmbientMaterial::Item(int index) {
  return const_cast<SerializedMaterial&>(std::as_const(*this).Item(index));
}

const SerializedMaterial& AmbientMaterial::Item(int index) const {
  if (index < 0 || index >= MaterialCount()) {
    throw std::out_of_range("Ambience '" + Tag + "' has no material snapshot " + std::to_string(index) +
                            " (" + std::to_string(MaterialCount()) + " snapshots)");
  }
  return _materials[static_cast<std::size_t>(index)];
}

AmbientMaterial::ColorHandle AmbientMaterial::GetColorMaterial(const std::string& colorName) const {
  for (std::size_t i = 0; i < _customColors.size(); ++i) {
    if (_customColors[i].Name == colorName) {
      return _colorHandles.HandleOf(_colorIds[i]);
    }
  }
  return {};
}

AmbientMaterial::ColorHandle AmbientMaterial::GetColorMaterial(int index) const {
  if (index < 0 || index >= ColorCount()) {
    return {};
  }
  return _colorHandles.HandleOf(_colorIds[static_cast<std::size_t>(index)]);
}

// The handle is looked up in the id list, and since both lists share their order, the result also
// indexes _customColors.
std::size_t AmbientMaterial::ColorIndex(const ColorHandle& color) const {
  return _colorHandles.Position(color, _colorIds, ColorId,
                                "Ambience '" + Tag +
                                    "' has no such custom colour: it was removed, or the handle is another "
                                    "ambience's");
}

bool AmbientMaterial::Holds(const ColorHandle& color) const {
  return _colorHandles.Find(color, _colorIds, ColorId) != _colorIds.size();
}

MaterialColor AmbientMaterial::ColorAt(const ColorHandle& color) const {
  return _customColors[ColorIndex(color)];
}

void AmbientMaterial::SetColorMaterial(const ColorHandle& color, MaterialColor namedColor) {
  _customColors[ColorIndex(color)] = std::move(namedColor);
}

Engine::Color AmbientMaterial::GetColor(const std::string& colorName) const {
  for (const MaterialColor& color : _customColors) {
    if (color.Name == colorName) {
      return color.Value;
    }
  }
  return Engine::Color::Black();
}

Engine::Color AmbientMaterial::GetColor(int index) const {
  if (index < 0 || index >= ColorCount()) {
    return Engine::Color::Black();
  }
  return _customColors[static_cast<std::size_t>(index)].Value;
}

AmbientMaterial::ColorHandle AmbientMaterial::AddColor(MaterialColor namedColor) {
  _customColors.push_back(std::move(namedColor));
  _colorIds.push_back(_colorHandles.Next());
  return _colorHandles.HandleOf(_colorIds.back());
}

// The position is looked up once, before either erase, and used for both lists. Of three colours,
// removing the second moves the third from index 2 to 1 in both, so its handle still finds it.
void AmbientMaterial::DelColor(const ColorHandle& namedColor) {
  const auto index = static_cast<std::ptrdiff_t>(ColorIndex(namedColor));
  _customColors.erase(_customColors.begin() + index);
  _colorIds.erase(_colorIds.begin() + index);
}

int AmbientMaterial::GetMaterialIndex(const Engine::Material& mat) const {
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    if (_materials[i].ShaderName() == mat.GetShader().Name() && _materials[i].AssetName() == mat.Name()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void AmbientMaterial::SetSkybox(std::shared_ptr<Engine::Material> skybox) {
  _skybox = std::move(skybox);
  ApplySkybox();
}

void AmbientMaterial::ApplySkybox() const {
  if (UseSkybox) {
    Engine::RenderSettings::SetSkybox(_skybox);
  }
}

void AmbientMaterial::SetFogColor(Engine::Color newColor) {
  _fogColor = newColor;
  ApplyFogColor();
}

void AmbientMaterial::ApplyFogColor() const {
  if (UseFogColor) {
    Engine::RenderSettings::SetFogColor(_fogColor);
  }
}

void AmbientMaterial::SetCameraColor(Engine::Color newColor) {
  _camColor = newColor;
  ApplyCameraColor();
}

void AmbientMaterial::ApplyCameraColor() const {
  if (Engine::Camera* camera = Engine::Camera::Main(); camera != nullptr && UseBackgroundColor) {
    camera->SetBackgroundColor(_camColor);
  }
}

void AmbientMaterial::ApplyCustomColors() const {
  for (AmbientSprite* sprite : Engine::FindObjectsOfType<AmbientSprite>()) {
    // The first colour of that name wins, as in GetColor, but a sprite without a match keeps its
    // present colour instead of turning black.
    const auto found = std::find_if(_customColors.begin(), _customColors.end(),
                                    [&](const MaterialColor& c) { return c.Name == sprite->ColorID; });
    if (found != _customColors.end()) {
      sprite->SetColor(found->Value);
    }
  }
}

void AmbientMaterial::ApplyInstancedMat() const {
  for (AmbientRenderer* renderer : Engine::FindObjectsOfType<AmbientRenderer>()) {
    renderer->ApplyAmbient(*this);
  }
}

// Growing and trimming come first so that both lists are equally long when the last loop indexes
// sourceList. With 3 snapshots and 5 materials, positions 3 and 4 are captured; with 5 snapshots
// and 3 materials, the last two snapshots go.
void AmbientMaterial::UpdateMaterialList(const std::vector<std::shared_ptr<Engine::Material>>& sourceList,
                                         const AmbientPreset* ambients) {
  for (std::size_t i = _materials.size(); i < sourceList.size(); ++i) {
    _materials.push_back(Capture(sourceList[i], ambients));
  }
  if (sourceList.size() < _materials.size()) {
    _materials.erase(_materials.begin() + static_cast<std::ptrdiff_t>(sourceList.size()), _materials.end());
  }
  // Matching is by position. If materials A, B, C become A, C, the trim leaves snapshots A, B, and
  // position 1 is captured anew from C's present values. A snapshot that still matches keeps its
  // stored values.
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    if (!Matches(_materials[i], sourceList[i])) {
      _materials[i] = Capture(sourceList[i], ambients);
    }
  }
}

// Extra materials at the end don't count: with 2 snapshots and 3 materials whose first two match,
// the answer is false. The length check guards the indexing in the loop.
bool AmbientMaterial::NeedRefresh(const std::vector<std::shared_ptr<Engine::Material>>& sourceList) const {
  if (sourceList.size() < _materials.size()) {
    throw std::out_of_range("The material list is shorter than the ambience's " +
                            std::to_string(_materials.size()) + " snapshots");
  }
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    if (!Matches(_materials[i], sourceList[i])) {
      return true;
    }
  }
  return false;
}

}  // namespace ZNV::PrototypeTemplate
