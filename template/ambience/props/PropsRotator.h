// Spins its object at a constant rate about the object's own axes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace ZNV::PrototypeTemplate {

class PropsRotator final : public Engine::Behaviour {
 public:
  // Degrees per second about the object's own x, y and z axes.
  explicit PropsRotator(Engine::Vector3 speed = Engine::Vector3::Zero()) : _speed(speed) {}

  Engine::Vector3 Speed() const { return _speed; }
  void SetSpeed(Engine::Vector3 speed) { _speed = speed; }

 protected:
  void Update() override;

 private:
  Engine::Vector3 _speed;
};

}  // namespace ZNV::PrototypeTemplate
