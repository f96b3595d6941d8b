/*
 * Assembles the states and transitions that animators look up by name. Names are not checked when
 * added, so transitions may be declared before their states.
 */
#include "engine/animation/AnimatorController.h"

namespace Engine {

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
  Conditions.push_back({AnimatorCondition::Mode::Trigger, std::move(trigger)});
  return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
  Conditions.push_back(
      {value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, std::move(parameter)});
  return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  ExitTime = normalizedTime;
  return *this;
}

// Adding a state can move the earlier ones in memory, which invalidates references and pointers to
// them; add all states before an animator enters one.
AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
  _states.push_back({std::move(name), std::move(clip), speed});
  return _states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition transition;
  transition.From = std::move(from);
  transition.To = std::move(to);
  _transitions.push_back(std::move(transition));
  return _transitions.back();
}

// With duplicate names, the state added first wins.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const AnimatorState& state : _states) {
    if (state.Name == name) {
      return &state;
    }
  }
  return nullptr;
}

// A default name that matches no state gives null, not the first state, and the animator then
// enters nothing.
const AnimatorState* AnimatorController::DefaultState() const {
  if (!_defaultState.empty()) {
    return FindState(_defaultState);
  }
  return _states.empty() ? nullptr : &_states.front();
}

}  // namespace Engine
