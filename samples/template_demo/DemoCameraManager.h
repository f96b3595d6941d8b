// The demo's camera holder: the zoom operations a game would animate are kept, without effect.
#pragma once

#include "engine/core/Behaviour.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoCameraManager final : public Engine::Behaviour {
 public:
  void ZoomIn() {}
  void ZoomOut() {}
};

}  // namespace ZNV::PrototypeTemplate::Demo
