// One named shader property value as an ambience stores it, in its four kinds: colour, float, texture and
// vector. The name is the shader property's name exactly as the shader declares it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {
class Texture;
}

namespace ZNV::PrototypeTemplate {

class MaterialProperty {
 public:
  std::string Name;

 protected:
  explicit MaterialProperty(std::string name) : Name(std::move(name)) {}
  ~MaterialProperty() = default;
  MaterialProperty(const MaterialProperty&) = default;
  MaterialProperty& operator=(const MaterialProperty&) = default;
};

class MaterialColor final : public MaterialProperty {
 public:
  MaterialColor(std::string name, Engine::Color value) : MaterialProperty(std::move(name)), Value(value) {}
  Engine::Color Value;
};

class MaterialFloat final : public MaterialProperty {
 public:
  MaterialFloat(std::string name, float value) : MaterialProperty(std::move(name)), Value(value) {}
  float Value;
};

// Refers to a shared texture asset; an empty reference is "no texture".
class MaterialTexture final : public MaterialProperty {
 public:
  MaterialTexture(std::string name, std::shared_ptr<Engine::Texture> value)
      : MaterialProperty(std::move(name)), Value(std::move(value)) {}
  std::shared_ptr<Engine::Texture> Value;
};

class MaterialVector final : public MaterialProperty {
 public:
  MaterialVector(std::string name, Engine::Vector4 value) : MaterialProperty(std::move(name)), Value(value) {}
  Engine::Vector4 Value;
};

}  // namespace ZNV::PrototypeTemplate
