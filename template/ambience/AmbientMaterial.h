// One ambience of a preset: its tag, which scene-wide settings it sets (fog colour, skybox, camera
// background), one material snapshot per material of the preset (same order), and named colours that
// sprites and UI graphics take by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "template/ambience/EntryHandle.h"
#include "template/ambience/MaterialProperty.h"
#include "template/ambience/SerializedMaterial.h"

namespace Engine {
class Material;
}

namespace ZNV::PrototypeTemplate {

class AmbientPreset;

class AmbientMaterial {
 public:
  // Names one custom colour of this ambience (see EntryHandle).
  using ColorHandle = EntryHandle<MaterialColor>;

  // Everything an ambience stores, as a preset file holds it.
  struct Stored {
    std::string Tag;
    bool UseFogColor = false;
    bool UseSkybox = false;
    bool UseBackgroundColor = false;
    std::vector<SerializedMaterial> Materials;
    Engine::Color FogColor = Engine::Color::Clear();
    Engine::Color CameraColor = Engine::Color::Clear();
    std::shared_ptr<Engine::Material> Skybox;
    std::vector<MaterialColor> CustomColors;
  };

  // A new ambience: a snapshot of each of `sourceList`, the current fog colour and, when there is a main
  // camera, its background colour.
  AmbientMaterial(const std::vector<std::shared_ptr<Engine::Material>>& sourceList,
                  const AmbientPreset* ambients);
  explicit AmbientMaterial(Stored stored);

  std::string Tag;
  bool UseFogColor = false;
  bool UseSkybox = false;
  bool UseBackgroundColor = false;

  const Engine::Color& FogColor() const { return _fogColor; }
  const Engine::Color& CameraColor() const { return _camColor; }
  const std::shared_ptr<Engine::Material>& Skybox() const { return _skybox; }
  int MaterialCount() const { return static_cast<int>(_materials.size()); }
  int ColorCount() const { return static_cast<int>(_customColors.size()); }
  // The snapshot at `index`; std::out_of_range outside 0..MaterialCount() - 1.
  SerializedMaterial& Item(int index);
  const SerializedMaterial& Item(int index) const;
  const std::vector<SerializedMaterial>& Materials() const { return _materials; }
  const std::vector<MaterialColor>& CustomColors() const { return _customColors; }

  // The first custom colour of that name / the one at `index`; an empty handle when there is none.
  ColorHandle GetColorMaterial(const std::string& colorName) const;
  ColorHandle GetColorMaterial(int index) const;
  // Whether `color` names a custom colour of this ambience.
  bool Holds(const ColorHandle& color) const;
  // The custom colour `color` names. It and the edits below refuse a handle that names none of this
  // ambience's colours (removed, or another ambience's) with std::invalid_argument.
  MaterialColor ColorAt(const ColorHandle& color) const;
  // Gives that custom colour a new name and value; it keeps its place and its handle.
  void SetColorMaterial(const ColorHandle& color, MaterialColor namedColor);
  // Its colour, or black (0, 0, 0, 1).
  Engine::Color GetColor(const std::string& colorName) const;
  Engine::Color GetColor(int index) const;
  // Appends the entry and returns its handle. A second entry of a taken name is kept but never found by
  // name.
  ColorHandle AddColor(MaterialColor namedColor);
  // Removes that custom colour.
  void DelColor(const ColorHandle& namedColor);

  // Position of the snapshot taken from `mat` (same shader name and asset name), or -1.
  int GetMaterialIndex(const Engine::Material& mat) const;

  void SetSkybox(std::shared_ptr<Engine::Material> skybox);
  void ApplySkybox() const;
  void SetFogColor(Engine::Color newColor);
  void ApplyFogColor() const;
  void SetCameraColor(Engine::Color newColor);
  void ApplyCameraColor() const;
  // Every AmbientSprite of the loaded scenes whose ColorID this ambience has takes that colour.
  void ApplyCustomColors() const;
  // Every AmbientRenderer of the loaded scenes repaints its own material instance.
  void ApplyInstancedMat() const;

  // Brings the snapshots in line with `sourceList`: appends captures for new positions, drops trailing
  // ones, and recaptures a position whose material is another asset or has another shader now.
  void UpdateMaterialList(const std::vector<std::shared_ptr<Engine::Material>>& sourceList,
                          const AmbientPreset* ambients);
  // Whether some snapshot no longer matches the material at its position; `sourceList` is at least as
  // long as the snapshot list (std::out_of_range otherwise).
  bool NeedRefresh(const std::vector<std::shared_ptr<Engine::Material>>& sourceList) const;

 private:
  // Index of the custom colour `color` names; std::invalid_argument when it names none.
  std::size_t ColorIndex(const ColorHandle& color) const;

  std::vector<SerializedMaterial> _materials;
  Engine::Color _fogColor = Engine::Color::Clear();
  Engine::Color _camColor = Engine::Color::Clear();
  std::shared_ptr<Engine::Material> _skybox;
  std::vector<MaterialColor> _customColors;
  // The id of each custom colour, same order.
  std::vector<std::uint64_t> _colorIds;
  EntryIds<MaterialColor> _colorHandles;
};

}  // namespace ZNV::PrototypeTemplate
