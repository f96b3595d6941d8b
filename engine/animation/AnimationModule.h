// Advances every live animator once per frame, in the frame loop's animation phase.
#pragma once

#include <cstddef>

#include "engine/core/PassList.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

class Animator;
class RunModules;

class AnimationModule final : public RuntimeModule {
 public:
  explicit AnimationModule(RunModules& modules) : _time(modules.Get<TimeState>()) {}

  ModuleSlot Slot() const override { return ModuleSlot::Animation; }
  void OnAnimation() override;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  std::size_t AnimatorCount() const;

 private:
  const TimeState& _time;
  PassList<Animator> _animators;
};

}  // namespace Engine
