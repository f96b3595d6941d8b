// A stored set of values for the shader properties of one material (colours, floats, textures, vectors by
// property name), with the names of the material asset and of its shader it was taken from. Applying it
// repaints any material: the target's shader decides which properties are written, and a property the
// snapshot lacks gets black, 0, no texture or the zero vector. Range properties are never captured or
// written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "template/ambience/MaterialProperty.h"

namespace Engine {
class Material;
}

namespace ZNV::PrototypeTemplate {

class AmbientPreset;

class SerializedMaterial {
 public:
  // Captures the source's current values; the preset is the one that will own the snapshot.
  SerializedMaterial(const Engine::Material& source, const AmbientPreset* preset);
  // A snapshot as stored in a preset file.
  SerializedMaterial(std::string shaderName, std::string assetName, std::vector<MaterialColor> colors,
                     std::vector<MaterialFloat> floats, std::vector<MaterialTexture> textures,
                     std::vector<MaterialVector> vectors);

  void ApplyTo(Engine::Material& material) const;

  const std::string& ShaderName() const { return _shaderName; }
  const std::string& AssetName() const { return _assetName; }
  int ColorCount() const { return static_cast<int>(_colors.size()); }
  int FloatCount() const { return static_cast<int>(_floats.size()); }
  int TextureCount() const { return static_cast<int>(_textures.size()); }
  int VectorCount() const { return static_cast<int>(_vectors.size()); }

  // The first entry of that name, else black (0, 0, 0, 1), 0, no texture or (0, 0, 0, 0).
  Engine::Color GetColor(const std::string& pName) const;
  float GetFloat(const std::string& pName) const;
  std::shared_ptr<Engine::Texture> GetTexture(const std::string& pName) const;
  Engine::Vector4 GetVector(const std::string& pName) const;

  // Replace the value of the first entry of that name; a name not held changes nothing.
  void SetColor(const std::string& pName, Engine::Color value);
  void SetFloat(const std::string& pName, float value);
  void SetTexture(const std::string& pName, std::shared_ptr<Engine::Texture> value);
  void SetVector(const std::string& pName, Engine::Vector4 value);

  // The name of the entry at `index`; std::out_of_range outside 0..count - 1.
  const std::string& ColorName(int index) const;
  const std::string& FloatName(int index) const;
  const std::string& TextureName(int index) const;
  const std::string& VectorName(int index) const;

  // Every entry in order, duplicates included, for saving.
  const std::vector<MaterialColor>& Colors() const { return _colors; }
  const std::vector<MaterialFloat>& Floats() const { return _floats; }
  const std::vector<MaterialTexture>& Textures() const { return _textures; }
  const std::vector<MaterialVector>& Vectors() const { return _vectors; }

 private:
  std::string _shaderName;
  std::string _assetName;
  std::vector<MaterialColor> _colors;
  std::vector<MaterialFloat> _floats;
  std::vector<MaterialTexture> _textures;
  std::vector<MaterialVector> _vectors;
};

}  // namespace ZNV::PrototypeTemplate
