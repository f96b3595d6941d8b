// A subsystem the frame loop drives (input, physics, tweens, animation, particles, HTTP, rendering). Its
// slot says where it runs: the phase is the slot's (PhaseOf), and the slot orders it among the modules of
// that phase. The runtime calls the one hook of that phase.
#pragma once

#include "engine/run/FramePhase.h"

namespace Engine {

class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;

  virtual ModuleSlot Slot() const { return ModuleSlot::None; }

  // Phase Input.
  virtual void OnInput() {}
  // Phase FixedStep, once per fixed step after FixedUpdate: the physics step and its contact callbacks.
  virtual void OnFixedStep(float step) { (void)step; }
  virtual void OnTweens() {}
  virtual void OnAnimation() {}
  virtual void OnParticles() {}
  virtual void OnNetwork() {}
  virtual void OnRender() {}

  // Headless runs only, between frames: work that goes on in real time (HTTP transfers) may hold the manual
  // clock back by waiting up to about `frameStep` seconds for itself. Windowed runs never call it.
  virtual void WaitForRealTime(double frameStep) { (void)frameStep; }
};

}  // namespace Engine
