/*
 * Stores property values in one map per kind; the getters look there first and then, except for
 * textures, at the default the shader declares. The constructor and SetShader refuse a null
 * shader, so the other methods use it unchecked. Setting the shader or a value raises the
 * revision, even if nothing differs from before.
 */
#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/render/Shader.h"

namespace Engine {

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : _name(std::move(name)), _shader(std::move(shader)) {
  // Tests the member, because the parameter has already been moved from.
  if (_shader == nullptr) {
    throw std::invalid_argument("A material needs a shader");
  }
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
  // Checked before anything changes, so a throw leaves the old shader and revision in place.
  if (shader == nullptr) {
    throw std::invalid_argument("A material needs a shader");
  }
  _shader = std::move(shader);
  ++_revision;
}

// The result points into the shader's own property list, so it must not be kept across a shader
// change.
const ShaderProperty* Material::Declared(const std::string& name) const {
  const int index = _shader->FindPropertyIndex(name);
  return index < 0 ? nullptr : &_shader->Property(index);
}

bool Material::HasProperty(const std::string& name) const {
  return Declared(name) != nullptr;
}

Color Material::GetColor(const std::string& name) const {
  if (const auto it = _colors.find(name); it != _colors.end()) {
    return it->second;
  }
  const ShaderProperty* p = Declared(name);
  // The kind must match too: a name declared as a float reads as black here, not as that
  // property's colour default.
  return p != nullptr && p->Type == ShaderPropertyType::Color ? p->DefaultColor : Color::Black();
}

void Material::SetColor(const std::string& name, const Color& value) {
  _colors[name] = value;
  ++_revision;
}

Vector4 Material::GetVector(const std::string& name) const {
  if (const auto it = _vectors.find(name); it != _vectors.end()) {
    return it->second;
  }
  const ShaderProperty* p = Declared(name);
  return p != nullptr && p->Type == ShaderPropertyType::Vector ? p->DefaultVector : Vector4::Zero();
}

void Material::SetVector(const std::string& name, const Vector4& value) {
  _vectors[name] = value;
  ++_revision;
}

float Material::GetFloat(const std::string& name) const {
  if (const auto it = _floats.find(name); it != _floats.end()) {
    return it->second;
  }
  const ShaderProperty* p = Declared(name);
  const bool numeric =
      p != nullptr && (p->Type == ShaderPropertyType::Float || p->Type == ShaderPropertyType::Range);
  return numeric ? p->DefaultFloat : 0.0f;
}

void Material::SetFloat(const std::string& name, float value) {
  _floats[name] = value;
  ++_revision;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  const auto it = _textures.find(name);
  // A texture stored as null and one never set give the same result.
  return it != _textures.end() ? it->second : nullptr;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  _textures[name] = std::move(texture);
  ++_revision;
}

std::shared_ptr<Texture> Material::MainTexture() const {
  // The key comes from the current shader, so a shader with another main texture name reads a
  // different entry.
  return GetTexture(_shader->MainTextureName());
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
  SetTexture(_shader->MainTextureName(), std::move(texture));
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
  std::vector<std::string> names;
  for (const ShaderProperty& p : _shader->Properties()) {
    if (p.Type == ShaderPropertyType::Texture) {
      names.push_back(p.Name);
    }
  }
  return names;
}

}  // namespace Engine
