/*
 * Builds shader descriptions and serves the built-in ones by name. Each property factory sets a
 * kind and its matching default and leaves the other fields at their initial values. The
 * constructor takes the finished list and settles once which texture name counts as the main one;
 * lookups by index or name then read that list, which nothing here changes afterwards. Find and
 * Standard share one table, so repeated requests for a built-in return the same object.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

ShaderProperty ShaderProperty::Color(std::string name, Engine::Color value) {
  ShaderProperty p;
  p.Name = std::move(name);
  p.Type = ShaderPropertyType::Color;
  p.DefaultColor = value;
  return p;
}

ShaderProperty ShaderProperty::Vector(std::string name, Vector4 value) {
  ShaderProperty p;
  p.Name = std::move(name);
  p.Type = ShaderPropertyType::Vector;
  p.DefaultVector = value;
  return p;
}

ShaderProperty ShaderProperty::Float(std::string name, float value) {
  ShaderProperty p;
  p.Name = std::move(name);
  p.Type = ShaderPropertyType::Float;
  p.DefaultFloat = value;
  return p;
}

ShaderProperty ShaderProperty::Range(std::string name, float value, float min, float max) {
  ShaderProperty p;
  p.Name = std::move(name);
  p.Type = ShaderPropertyType::Range;
  // Shares DefaultFloat with Float properties; the value and limits are stored as given, without
  // clamping or ordering.
  p.DefaultFloat = value;
  p.RangeMin = min;
  p.RangeMax = max;
  return p;
}

ShaderProperty ShaderProperty::Texture(std::string name, std::string defaultTexture) {
  ShaderProperty p;
  p.Name = std::move(name);
  p.Type = ShaderPropertyType::Texture;
  p.DefaultTexture = std::move(defaultTexture);
  return p;
}

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, std::string mainTexture)
    : _name(std::move(name)), _properties(std::move(properties)), _mainTexture(std::move(mainTexture)) {
  // A name passed by the caller wins and is not checked against the property list.
  if (!_mainTexture.empty()) {
    return;
  }
  const auto texture = [](const ShaderProperty& p) { return p.Type == ShaderPropertyType::Texture; };
  const auto first = std::find_if(_properties.begin(), _properties.end(), texture);
  const bool declaresMain = std::any_of(_properties.begin(), _properties.end(), [&](const ShaderProperty& p) {
    // The kind must match too: a Float called "_MainTex" does not count.
    return texture(p) && p.Name == "_MainTex";
  });
  // Textures "_BumpMap" then "_MainTex" give "_MainTex" despite the order; "_BumpMap" alone gives
  // "_BumpMap". The end test keeps first from being dereferenced when there is no texture, as in
  // "Unlit/Color".
  _mainTexture = declaresMain || first == _properties.end() ? "_MainTex" : first->Name;
}

const ShaderProperty& Shader::Property(int index) const {
  // Tested while the index is still signed, because vector's operator[] does no bounds check of
  // its own.
  if (index < 0 || index >= PropertyCount()) {
    throw std::out_of_range("Shader '" + _name + "' has no property " + std::to_string(index));
  }
  return _properties[static_cast<std::size_t>(index)];
}

int Shader::FindPropertyIndex(const std::string& name) const {
  for (std::size_t i = 0; i < _properties.size(); ++i) {
    // Exact, case-sensitive match; with duplicate names the earliest declaration wins.
    if (_properties[i].Name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

namespace {
using P = ShaderProperty;

const std::vector<std::shared_ptr<const Shader>>& Builtins() {
  // Built once, on the first call, so it does not depend on the initialisation order of other
  // files' statics. "Standard" has to stay the first entry because Standard() takes the front.
  static const std::vector<std::shared_ptr<const Shader>> shaders = {
      std::make_shared<const Shader>(
          "Standard",
          std::vector<P>{P::Color("_Color", Color::White()), P::Texture("_MainTex"),
                         P::Range("_Cutoff", 0.5f, 0.0f, 1.0f), P::Range("_Glossiness", 0.5f, 0.0f, 1.0f),
                         P::Range("_Metallic", 0.0f, 0.0f, 1.0f), P::Float("_BumpScale", 1.0f),
                         P::Texture("_BumpMap", "bump"), P::Color("_EmissionColor", Color::Black()),
                         P::Texture("_EmissionMap", "white")}),
      std::make_shared<const Shader>("Unlit/Color", std::vector<P>{P::Color("_Color", Color::White())}),
      std::make_shared<const Shader>("Unlit/Texture", std::vector<P>{P::Texture("_MainTex")}),
      std::make_shared<const Shader>(
          "Sprites/Default", std::vector<P>{P::Texture("_MainTex"), P::Color("_Color", Color::White())}),
      std::make_shared<const Shader>("Skybox/Procedural",
                                     std::vector<P>{P::Range("_SunSize", 0.04f, 0.0f, 1.0f),
                                                    P::Color("_SkyTint", Color(0.5f, 0.5f, 0.5f)),
                                                    P::Color("_GroundColor", Color(0.369f, 0.349f, 0.341f)),
                                                    P::Range("_Exposure", 1.3f, 0.0f, 8.0f)}),
      std::make_shared<const Shader>("Skybox/Gradient",
                                     std::vector<P>{P::Color("_SkyTint", Color(0.3f, 0.55f, 0.9f)),
                                                    P::Color("_HorizonColor", Color(0.8f, 0.88f, 0.95f))}),
      std::make_shared<const Shader>(
          "Particles/Standard Unlit",
          std::vector<P>{P::Texture("_MainTex"), P::Color("_Color", Color::White())}),
  };
  return shaders;
}
}  // namespace

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
  for (const auto& shader : Builtins()) {
    if (shader->Name() == name) {
      // The returned pointer shares ownership with the table.
      return shader;
    }
  }
  return nullptr;
}

std::shared_ptr<const Shader> Shader::Standard() {
  return Builtins().front();
}

}  // namespace Engine
