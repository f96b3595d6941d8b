// Fits its rectangle to the screen's safe area once, when the component is created: anchors from the safe
// area as fractions of the screen, with the top edge raised by three quarters of the bottom inset (a
// header keeps close to a notch while a gesture bar below takes its share). Later changes of the safe area
// or orientation are not followed.
#pragma once

#include "engine/core/Behaviour.h"

namespace ZNV::PrototypeTemplate {

class SafeAreaFitter final : public Engine::Behaviour {
 public:
  // Fits the rectangle again to the safe area read now.
  void Fit();

 protected:
  void Awake() override { Fit(); }
};

}  // namespace ZNV::PrototypeTemplate
