/*
 * Converts ambience presets to and from JSON, with a Read and a Write helper for each level:
 * preset, ambience, snapshot, named entry, value. Reading runs through FromData whether the text
 * comes from a string, a path or the asset folder, and it resolves asset names through the render
 * module as it goes. Writing builds the whole text in ToJson and puts asset names in place of the
 * pointers. The two sides share their key names, so a field added or renamed on one side needs the
 * same change on the other.
 */
#include "template/ambience/AmbientPresetFile.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/serialization/DataDocument.h"
#include "engine/serialization/JsonWriter.h"
#include "template/core/DataAssets.h"

namespace ZNV::PrototypeTemplate {

namespace {

using Engine::DataArray;
using Engine::DataKind;
using Engine::DataObject;
using Engine::DataValue;

// Looked up on each call, so names resolve against the runtime that is current at that moment.
Engine::RenderModule& Assets() {
  return Engine::Runtime::Current().Module<Engine::RenderModule>();
}

// The braces give the lowest and highest length accepted. [0.8, 0.7, 0.6] has size 3 and gets
// alpha 1, while [0.8, 0.7, 0.6, 0.5] keeps 0.5.
Engine::Color ReadColor(const DataValue& value) {
  const DataArray parts = value.Array({3, 4});
  return {parts.At(0).Float(), parts.At(1).Float(), parts.At(2).Float(),
          parts.Size() == 4 ? parts.At(3).Float() : 1.0f};
}

// Unlike a colour, a vector has no default for its last component, so the length must be exactly
// four.
Engine::Vector4 ReadVector(const DataValue& value) {
  const DataArray parts = value.Array({4, 4});
  return {parts.At(0).Float(), parts.At(1).Float(), parts.At(2).Float(), parts.At(3).Float()};
}

std::shared_ptr<Engine::Material> ReadMaterial(const DataValue& value) {
  const std::string name = value.String();
  if (auto material = Assets().FindMaterial(name)) {
    return material;
  }
  // Fail has to leave by an exception, since no return follows it. An unknown name therefore stops
  // the read instead of leaving an empty slot.
  value.Fail("expected the name of a material asset, found \"" + name + "\"");
}

// null for none.
std::shared_ptr<Engine::Material> ReadOptionalMaterial(const DataValue& value) {
  return value.Kind() == DataKind::Null ? nullptr : ReadMaterial(value);
}

// Null means the property has no texture and is kept as such; a name that finds nothing is an
// error, so the two cases stay distinct.
std::shared_ptr<Engine::Texture> ReadTexture(const DataValue& value) {
  if (value.Kind() == DataKind::Null) {
    return nullptr;
  }
  const std::string name = value.String();
  if (auto texture = Assets().FindTexture(name)) {
    return texture;
  }
  value.Fail("expected null or the name of a texture asset, found \"" + name + "\"");
}

// Shared by every list of name and value pairs; readValue turns the "value" field into what Entry
// stores. Entries are appended in file order without a check for repeated names, which matters
// because lookups by name take the first.
template <typename Entry, typename ReadValue>
std::vector<Entry> ReadEntries(const DataArray& entries, ReadValue&& readValue) {
  std::vector<Entry> result;
  result.reserve(entries.Size());
  for (const DataValue entry : entries) {
    const DataObject fields = entry.Object();
    result.emplace_back(fields.String("name"), readValue(fields.Get("value")));
  }
  return result;
}

SerializedMaterial ReadSnapshot(const DataObject& fields) {
  return SerializedMaterial(
      fields.String("shaderName"), fields.String("assetName"),
      ReadEntries<MaterialColor>(fields.Array("colors"), ReadColor),
      ReadEntries<MaterialFloat>(fields.Array("floats"), [](const DataValue& v) { return v.Float(); }),
      ReadEntries<MaterialTexture>(fields.Array("textures"), ReadTexture),
      ReadEntries<MaterialVector>(fields.Array("vectors"), ReadVector));
}

// A null entry becomes a null pointer instead of being dropped, so the ambiences after it keep the
// positions that scene links refer to.
std::unique_ptr<AmbientMaterial> ReadAmbient(const DataValue& value) {
  if (value.Kind() == DataKind::Null) {
    return nullptr;
  }
  const DataObject fields = value.Object();
  AmbientMaterial::Stored stored;
  stored.Tag = fields.String("tag");
  stored.UseFogColor = fields.Bool("useFogColor");
  stored.UseSkybox = fields.Bool("useSkybox");
  stored.UseBackgroundColor = fields.Bool("useBackgroundColor");
  for (const DataValue snapshot : fields.Array("materials")) {
    stored.Materials.push_back(ReadSnapshot(snapshot.Object()));
  }
  stored.FogColor = ReadColor(fields.Get("fogColor"));
  stored.CameraColor = ReadColor(fields.Get("camColor"));
  stored.Skybox = ReadOptionalMaterial(fields.Get("skybox"));
  stored.CustomColors = ReadEntries<MaterialColor>(fields.Array("customColors"), ReadColor);
  // Uses the constructor that takes Stored, so nothing is captured from the running scene and the
  // ambience holds just what the file gave.
  return std::make_unique<AmbientMaterial>(std::move(stored));
}

void WriteColor(Engine::JsonWriter& json, const Engine::Color& c) {
  json.BeginArray().Float(c.r).Float(c.g).Float(c.b).Float(c.a).EndArray();
}

void WriteVector(Engine::JsonWriter& json, const Engine::Vector4& v) {
  json.BeginArray().Float(v.x).Float(v.y).Float(v.z).Float(v.w).EndArray();
}

// Only the name is written, so reading it back needs an asset registered under that same name.
// Works for any asset type with a Name method, here materials and textures.
template <typename Asset>
void WriteName(Engine::JsonWriter& json, const std::shared_ptr<Asset>& asset) {
  if (asset == nullptr) {
    json.Null();
  } else {
    json.String(asset->Name());
  }
}

// Counterpart of ReadEntries: writes each entry, duplicates included, in list order. Key("value")
// leaves the object waiting for a value, so writeValue must write exactly one.
template <typename Entry, typename WriteValue>
void WriteEntries(Engine::JsonWriter& json, std::string_view key, const std::vector<Entry>& entries,
                  WriteValue&& writeValue) {
  json.Key(key).BeginArray();
  for (const Entry& entry : entries) {
    json.BeginObject().Member("name", entry.Name).Key("value");
    writeValue(json, entry.Value);
    json.EndObject();
  }
  json.EndArray();
}

void WriteSnapshot(Engine::JsonWriter& json, const SerializedMaterial& snapshot) {
  json.BeginObject().Member("shaderName", snapshot.ShaderName()).Member("assetName", snapshot.AssetName());
  WriteEntries(json, "colors", snapshot.Colors(), WriteColor);
  WriteEntries(json, "floats", snapshot.Floats(), [](Engine::JsonWriter& j, float v) { j.Float(v); });
  WriteEntries(json, "textures", snapshot.Textures(),
               [](Engine::JsonWriter& j, const std::shared_ptr<Engine::Texture>& t) { WriteName(j, t); });
  WriteEntries(json, "vectors", snapshot.Vectors(), WriteVector);
  json.EndObject();
}

void WriteAmbient(Engine::JsonWriter& json, const AmbientMaterial& ambient) {
  json.BeginObject()
      .Member("tag", ambient.Tag)
      .Member("useFogColor", ambient.UseFogColor)
      .Member("useSkybox", ambient.UseSkybox)
      .Member("useBackgroundColor", ambient.UseBackgroundColor);
  json.Key("materials").BeginArray();
  for (const SerializedMaterial& snapshot : ambient.Materials()) {
    WriteSnapshot(json, snapshot);
  }
  json.EndArray();
  // A colour is written even when its Use flag is off, so switching the flag on after a reload
  // brings the stored colour back.
  json.Key("fogColor");
  WriteColor(json, ambient.FogColor());
  json.Key("camColor");
  WriteColor(json, ambient.CameraColor());
  json.Key("skybox");
  WriteName(json, ambient.Skybox());
  WriteEntries(json, "customColors", ambient.CustomColors(), WriteColor);
  json.EndObject();
}

}  // namespace

// Materials, ambiences and links are read in turn and joined only by position. A null material is
// pushed as an empty slot, so in [\"Ground\", null, \"Props\"] the last stays at index 2 and still
// pairs with snapshot 2 of each ambience.
AmbientPreset AmbientPresetFile::FromData(const DataObject& root) {
  AmbientPreset preset;
  for (const DataValue material : root.Array("materials")) {
    preset.Materials.push_back(ReadOptionalMaterial(material));
  }
  for (const DataValue ambient : root.Array("ambientMaterials")) {
    preset.AmbientMaterials.push_back(ReadAmbient(ambient));
  }
  for (const DataValue link : root.Array("scenesAmbient")) {
    const DataObject fields = link.Object();
    // The index is kept as read; its range is tested when the scene's ambience is activated.
    preset.ScenesAmbient.push_back({fields.String("sceneName"), fields.Int("ambientIndex")});
  }
  return preset;
}

// FromData is handed over as a callback, so the document decides when it runs on the root object.
AmbientPreset AmbientPresetFile::Parse(std::string_view text, std::string file) {
  return Engine::DataDocument::Parse(text, std::move(file)).Read(FromData);
}

AmbientPreset AmbientPresetFile::Load(const std::filesystem::path& path) {
  // The path doubles as the file name given in errors.
  return Parse(Engine::Files::ReadAll(path), path.string());
}

AmbientPreset AmbientPresetFile::Read(const std::string& name) {
  return DataAssets::Read(AssetFolder, name).Read(FromData);
}

// Each BeginArray or BeginObject needs its matching End before the next Key, as the chained calls
// across the loops show.
std::string AmbientPresetFile::ToJson(const AmbientPreset& preset) {
  Engine::JsonWriter json;
  json.BeginObject().Key("materials").BeginArray();
  for (const auto& material : preset.Materials) {
    WriteName(json, material);
  }
  json.EndArray().Key("ambientMaterials").BeginArray();
  for (const auto& ambient : preset.AmbientMaterials) {
    // Written as null to hold the position, matching what ReadAmbient expects.
    if (ambient == nullptr) {
      json.Null();
    } else {
      WriteAmbient(json, *ambient);
    }
  }
  json.EndArray().Key("scenesAmbient").BeginArray();
  for (const AmbientSceneLink& link : preset.ScenesAmbient) {
    json.BeginObject()
        .Member("sceneName", link.SceneName)
        .Member("ambientIndex", link.AmbientIndex)
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Take();
}

void AmbientPresetFile::Save(const AmbientPreset& preset, const std::filesystem::path& path) {
  // The text is complete before WriteAtomic is called, so a failure while building it never
  // touches the existing file.
  Engine::Files::WriteAtomic(path, ToJson(preset));
}

}  // namespace ZNV::PrototypeTemplate
