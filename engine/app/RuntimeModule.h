// A subsystem the frame loop drives (physics, tweens, animation, particles, HTTP, rendering).
#pragma once

namespace Engine {

class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  virtual void OnInput() {}
  // After FixedUpdate, once per fixed step: the physics step and its contact callbacks.
  virtual void OnFixedStep(float step) { (void)step; }
  virtual void OnTweens() {}
  virtual void OnAnimation() {}
  virtual void OnParticles() {}
  virtual void OnNetwork() {}
  virtual void OnRender() {}
};

}  // namespace Engine
