/*
 * Steps the registered animators in the animation phase, handing each its scaled or unscaled frame
 * time. Animators register in their constructor and unregister in their destructor, so callers
 * need not do either.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/run/RunModules.h"

namespace Engine {

void AnimationModule::OnAnimation() {
  const TimeState& time = _time;
  // Animators made during this phase (by an event's operation) start next frame.
  _animators.ForEach([&time](Animator& animator) {
    // Skipped animators get no Advance call, so their time, pose and pending triggers stay put.
    if (animator.IsActiveAndEnabled()) {
      animator.Advance(animator.UpdateMode == AnimatorUpdateMode::Normal ? time.DeltaTime
                                                                         : time.UnscaledDeltaTime);
    }
  });
  _animators.Compact();
}

void AnimationModule::Register(Animator& animator) {
  _animators.Add(animator);
}

void AnimationModule::Unregister(Animator& animator) {
  _animators.Remove(animator);
}

std::size_t AnimationModule::AnimatorCount() const {
  return _animators.Count();
}

}  // namespace Engine
