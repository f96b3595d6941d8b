// Advances every live animator once per frame, in the frame loop's animation phase.
#pragma once

#include <cstddef>

#include "engine/app/RuntimeModule.h"
#include "engine/core/PassList.h"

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
  PassList<Animator> _animators;
};

}  // namespace Engine
