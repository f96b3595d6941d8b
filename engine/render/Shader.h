// A shader as the rendering model sees it: a name and an ordered list of properties (name, kind,
// default, range limits). The built-in shaders are immutable and shared; custom ones are made freely.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

struct ShaderProperty {
  std::string Name;
  ShaderPropertyType Type = ShaderPropertyType::Float;
  Engine::Color DefaultColor = Engine::Color::White();
  Vector4 DefaultVector;
  // Float and Range defaults.
  float DefaultFloat = 0.0f;
  float RangeMin = 0.0f;
  float RangeMax = 0.0f;
  // Texture defaults: the name of a texture ("white", "black", "bump"; empty for none).
  std::string DefaultTexture;

  static ShaderProperty Color(std::string name, Engine::Color value);
  static ShaderProperty Vector(std::string name, Vector4 value);
  static ShaderProperty Float(std::string name, float value);
  static ShaderProperty Range(std::string name, float value, float min, float max);
  static ShaderProperty Texture(std::string name, std::string defaultTexture = "white");
};

class Shader {
 public:
  // `mainTexture` names the texture property drawn on meshes; see MainTextureName.
  Shader(std::string name, std::vector<ShaderProperty> properties, std::string mainTexture = "");

  const std::string& Name() const { return _name; }
  int PropertyCount() const { return static_cast<int>(_properties.size()); }
  // By index in declaration order; std::out_of_range outside 0..PropertyCount() - 1.
  const ShaderProperty& Property(int index) const;
  const std::string& PropertyName(int index) const { return Property(index).Name; }
  ShaderPropertyType PropertyType(int index) const { return Property(index).Type; }
  // Index of the named property, or -1.
  int FindPropertyIndex(const std::string& name) const;
  const std::vector<ShaderProperty>& Properties() const { return _properties; }
  // The texture property a material reads as its main texture, the one the renderer samples on meshes:
  // the one named at construction, else "_MainTex" when declared, else the first texture property
  // ("_MainTex" when the shader declares no texture at all).
  const std::string& MainTextureName() const { return _mainTexture; }

  // The built-in shaders: "Standard" (lit: _Color, _MainTex, _Cutoff, _Glossiness, _Metallic,
  // _BumpScale, _BumpMap, _EmissionColor, _EmissionMap), "Unlit/Color" (_Color), "Unlit/Texture"
  // (_MainTex), "Sprites/Default" (_MainTex, _Color), "Skybox/Procedural" (_SunSize, _SkyTint,
  // _GroundColor, _Exposure), "Skybox/Gradient" (_SkyTint at the zenith, _HorizonColor at the horizon) and
  // "Particles/Standard Unlit" (_MainTex, _Color). nullptr for other names.
  static std::shared_ptr<const Shader> Find(const std::string& name);
  static std::shared_ptr<const Shader> Standard();

 private:
  std::string _name;
  std::vector<ShaderProperty> _properties;
  std::string _mainTexture;
};

}  // namespace Engine
