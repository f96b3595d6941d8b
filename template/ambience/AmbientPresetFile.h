// Ambience presets as JSON asset files (assets/ambience/<name>.json). Materials, skyboxes and textures are
// referenced by the names of the shared assets the running engine holds (RenderModule), so those assets
// must exist before a preset is read. Every field survives a save and a read, duplicates and empty
// ambience entries included:
//
//   {"materials": ["Ground", "Props"],
//    "ambientMaterials": [
//      {"tag": "Dawn", "useFogColor": true, "useSkybox": false, "useBackgroundColor": true,
//       "materials": [{"shaderName": "Standard", "assetName": "Ground",
//                      "colors": [{"name": "_Color", "value": [0.4, 0.6, 0.3, 1.0]}],
//                      "floats": [{"name": "_BumpScale", "value": 1.0}],
//                      "textures": [{"name": "_MainTex", "value": null}],
//                      "vectors": []}, ...],
//       "fogColor": [0.8, 0.7, 0.6, 1.0], "camColor": [0.5, 0.6, 0.8, 1.0], "skybox": null,
//       "customColors": [{"name": "Leaf", "value": [0.3, 0.7, 0.2, 1.0]}]},
//      null],
//    "scenesAmbient": [{"sceneName": "Playground", "ambientIndex": 0}]}
//
// A null material is an empty slot, a null texture or skybox none, a null ambience an empty entry.
// Colours take three or four numbers (alpha 1 when left out); a malformed file is an Engine::DataError
// naming the file, the path to the value and what was expected.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "template/ambience/AmbientPreset.h"

namespace Engine {
class DataObject;
}

namespace ZNV::PrototypeTemplate {

class AmbientPresetFile {
 public:
  static constexpr const char* AssetFolder = "ambience";

  static AmbientPreset FromData(const Engine::DataObject& root);
  // `file` is the name errors give. Throws Engine::DataError.
  static AmbientPreset Parse(std::string_view text, std::string file);
  // Throws Engine::FileError or Engine::DataError.
  static AmbientPreset Load(const std::filesystem::path& path);
  // <assets>/ambience/<name>.json.
  static AmbientPreset Read(const std::string& name);

  static std::string ToJson(const AmbientPreset& preset);
  // Written whole or not at all.
  static void Save(const AmbientPreset& preset, const std::filesystem::path& path);
};

}  // namespace ZNV::PrototypeTemplate
