#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/run/RunModules.h"

namespace Engine {

void AnimationModule::OnAnimation() {
  const TimeState& time = _time;
  // Animators made during this phase (by an event's operation) start next frame.
  const std::size_t count = _animators.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = _animators[i];
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
      continue;
    }
    animator->Advance(animator->UpdateMode == AnimatorUpdateMode::Normal ? time.DeltaTime
                                                                         : time.UnscaledDeltaTime);
  }
  if (_dirty) {
    std::erase(_animators, nullptr);
    _dirty = false;
  }
}

void AnimationModule::Register(Animator& animator) {
  _animators.push_back(&animator);
}

void AnimationModule::Unregister(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it != _animators.end()) {
    *it = nullptr;
    _dirty = true;
  }
}

std::size_t AnimationModule::AnimatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

}  // namespace Engine
