/*
 * Copies shader property values out of a material into four lists, one per kind, and writes them
 * back to a material later. Both directions walk a shader's property list and switch on the type,
 * while textures go through the material's own list of texture names. Capture follows the source's
 * shader and ApplyTo the target's, so entries the target does not declare are left unused. Lookup,
 * replacement and index access share three templates over the lists.
 */
#include "template/ambience/SerializedMaterial.h"

#include <stdexcept>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace ZNV::PrototypeTemplate {

namespace {

// Scans from the front, so the earliest of several equal names wins. The pointer leads into the
// vector and holds only until that vector changes; null means the name is not there.
template <typename Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name) {
  for (const Entry& entry : entries) {
    if (entry.Name == name) {
      return &entry;
    }
  }
  return nullptr;
}

// Returns at the first match, so value is moved from at most once although the forward sits in a
// loop. A later duplicate keeps its old value, which FindEntry does not reach.
template <typename Entry, typename V>
void SetEntry(std::vector<Entry>& entries, const std::string& name, V&& value) {
  for (Entry& entry : entries) {
    if (entry.Name == name) {
      entry.Value = std::forward<V>(value);
      return;
    }
  }
}

template <typename Entry>
const std::string& EntryName(const std::vector<Entry>& entries, int index, const char* kind) {
  // With 3 entries, indices 0 to 2 pass while -1 and 3 throw; an empty list rejects every index.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    throw std::out_of_range(std::string(kind) + " index " + std::to_string(index) + " is out of range (" +
                            std::to_string(entries.size()) + " entries)");
  }
  return entries[static_cast<std::size_t>(index)].Name;
}

}  // namespace

// Names and values are copied, so later changes to the source's properties do not reach the
// snapshot; the textures themselves stay shared.
SerializedMaterial::SerializedMaterial(const Engine::Material& source, const AmbientPreset* /*preset*/)
    : _shaderName(source.GetShader().Name()), _assetName(source.Name()) {
  const Engine::Shader& shader = source.GetShader();
  for (int i = 0; i < shader.PropertyCount(); ++i) {
    const std::string& name = shader.PropertyName(i);
    switch (shader.PropertyType(i)) {
      case Engine::ShaderPropertyType::Color:
        _colors.emplace_back(name, source.GetColor(name));
        break;
      case Engine::ShaderPropertyType::Vector:
        _vectors.emplace_back(name, source.GetVector(name));
        break;
      case Engine::ShaderPropertyType::Float:
        _floats.emplace_back(name, source.GetFloat(name));
        break;
      case Engine::ShaderPropertyType::Range:
      // Textures are left to the loop below, which asks the material rather than the shader for
      // their names.
      case Engine::ShaderPropertyType::Texture:
        break;
    }
  }
  for (const std::string& name : source.GetTexturePropertyNames()) {
    _textures.emplace_back(name, source.GetTexture(name));
  }
}

// Takes the lists as they come: order and duplicate names are kept, and nothing is checked against
// a shader.
SerializedMaterial::SerializedMaterial(std::string shaderName, std::string assetName,
                                       std::vector<MaterialColor> colors, std::vector<MaterialFloat> floats,
                                       std::vector<MaterialTexture> textures,
                                       std::vector<MaterialVector> vectors)
    : _shaderName(std::move(shaderName)),
      _assetName(std::move(assetName)),
      _colors(std::move(colors)),
      _floats(std::move(floats)),
      _textures(std::move(textures)),
      _vectors(std::move(vectors)) {}

// The getters fill in a default for a missing name, so no colour, vector or float the target's
// shader declares keeps its former value. A shader with floats A and B, painted from a snapshot
// holding only A = 2, ends with A = 2 and B = 0.
void SerializedMaterial::ApplyTo(Engine::Material& material) const {
  const Engine::Shader& shader = material.GetShader();
  for (int i = 0; i < shader.PropertyCount(); ++i) {
    const std::string& name = shader.PropertyName(i);
    switch (shader.PropertyType(i)) {
      case Engine::ShaderPropertyType::Color:
        material.SetColor(name, GetColor(name));
        break;
      case Engine::ShaderPropertyType::Vector:
        material.SetVector(name, GetVector(name));
        break;
      case Engine::ShaderPropertyType::Float:
        material.SetFloat(name, GetFloat(name));
        break;
      case Engine::ShaderPropertyType::Range:
      case Engine::ShaderPropertyType::Texture:
        break;
    }
  }
  for (const std::string& name : material.GetTexturePropertyNames()) {
    // Passes null for a name the snapshot lacks, so the previous texture is not carried over from
    // an earlier ambience.
    material.SetTexture(name, GetTexture(name));
  }
}

Engine::Color SerializedMaterial::GetColor(const std::string& pName) const {
  const MaterialColor* entry = FindEntry(_colors, pName);
  return entry != nullptr ? entry->Value : Engine::Color::Black();
}

float SerializedMaterial::GetFloat(const std::string& pName) const {
  const MaterialFloat* entry = FindEntry(_floats, pName);
  return entry != nullptr ? entry->Value : 0.0f;
}

// The caller becomes a further owner, so its texture outlives a later SetTexture on the same name.
std::shared_ptr<Engine::Texture> SerializedMaterial::GetTexture(const std::string& pName) const {
  const MaterialTexture* entry = FindEntry(_textures, pName);
  return entry != nullptr ? entry->Value : nullptr;
}

Engine::Vector4 SerializedMaterial::GetVector(const std::string& pName) const {
  const MaterialVector* entry = FindEntry(_vectors, pName);
  return entry != nullptr ? entry->Value : Engine::Vector4::Zero();
}

void SerializedMaterial::SetColor(const std::string& pName, Engine::Color value) {
  SetEntry(_colors, pName, value);
}

void SerializedMaterial::SetFloat(const std::string& pName, float value) {
  SetEntry(_floats, pName, value);
}

void SerializedMaterial::SetTexture(const std::string& pName, std::shared_ptr<Engine::Texture> value) {
  SetEntry(_textures, pName, std::move(value));
}

void SerializedMaterial::SetVector(const std::string& pName, Engine::Vector4 value) {
  SetEntry(_vectors, pName, value);
}

const std::string& SerializedMaterial::ColorName(int index) const {
  return EntryName(_colors, index, "Colour");
}

const std::string& SerializedMaterial::FloatName(int index) const {
  return EntryName(_floats, index, "Float");
}

const std::string& SerializedMaterial::TextureName(int index) const {
  return EntryName(_textures, index, "Texture");
}

const std::string& SerializedMaterial::VectorName(int index) const {
  return EntryName(_vectors, index, "Vector");
}

}  // namespace ZNV::PrototypeTemplate
