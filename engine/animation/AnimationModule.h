// Advances every live animator once per frame, in the frame loop's animation phase.
#pragma once

#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine {

class Animator;
class Runtime;

class AnimationModule final : public RuntimeModule {
 public:
  explicit AnimationModule(Runtime& runtime) : _runtime(runtime) {}

  ModuleSlot Slot() const override { return ModuleSlot::Animation; }
  void OnAnimation() override;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  std::size_t AnimatorCount() const;

 private:
  Runtime& _runtime;
  std::vector<Animator*> _animators;
  bool _dirty = false;
};

}  // namespace Engine
