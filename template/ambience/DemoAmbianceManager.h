// Activates the ambience of the active scene as soon as it is made (and again at quit).
#pragma once

#include "template/ambience/RuntimeAmbient.h"

namespace ZNV::PrototypeTemplate {

class DemoAmbianceManager final : public RuntimeAmbient {
 public:
  using RuntimeAmbient::RuntimeAmbient;

 protected:
  void Awake() override;
};

}  // namespace ZNV::PrototypeTemplate
