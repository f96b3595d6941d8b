// A material: a name, a shader and values for properties by name. Materials are shared assets held by
// std::shared_ptr; copying one makes an independent instance (a renderer's own material).
//
// A property the material was never given reads as its shader's default (textures: none); a name the
// shader does not declare reads as black / zero / 0 / none. Values set under undeclared names are kept
// (and survive a shader change), as are values of properties the shader declares.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Shader;
struct ShaderProperty;
class Texture;

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = "");
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const Shader& GetShader() const { return *_shader; }
  const std::shared_ptr<const Shader>& ShaderHandle() const { return _shader; }
  void SetShader(std::shared_ptr<const Shader> shader);

  // The shader declares the property (of any kind).
  bool HasProperty(const std::string& name) const;

  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& value);
  Vector4 GetVector(const std::string& name) const;
  void SetVector(const std::string& name, const Vector4& value);
  // Float and Range properties.
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  // The shader's texture properties in declaration order.
  std::vector<std::string> GetTexturePropertyNames() const;

  // "_Color", and the shader's main texture property (Shader::MainTextureName).
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> MainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);

  // Counts changes, so that a renderer knows when to upload again.
  std::uint64_t Revision() const { return _revision; }

 private:
  const ShaderProperty* Declared(const std::string& name) const;

  std::string _name;
  std::shared_ptr<const Shader> _shader;
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, Vector4, std::less<>> _vectors;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
  std::uint64_t _revision = 0;
};

}  // namespace Engine
