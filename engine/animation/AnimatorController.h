// The shared description of an animator: states with clips and the transitions between them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

struct AnimatorCondition {
  enum class Mode {
    Trigger,  // the trigger is set (it is consumed when the transition is taken)
    If,       // the boolean is true
    IfNot,    // the boolean is false
  };
  Mode Kind = Mode::Trigger;
  std::string Parameter;
};

struct AnimatorTransition {
  // The source state; empty means any state (but never into the state that is already playing).
  std::string From;
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  // When set, the transition waits until the source state reaches this normalized time (1 = clip end).
  std::optional<float> ExitTime;

  AnimatorTransition& WhenTrigger(std::string trigger);
  AnimatorTransition& WhenBool(std::string parameter, bool value);
  AnimatorTransition& AfterExitTime(float normalizedTime);
};

struct AnimatorState {
  std::string Name;
  std::shared_ptr<const AnimationClip> Clip;
  float Speed = 1.0f;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  // The first state added is the default one unless SetDefaultState names another.
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  void SetDefaultState(std::string name) { _defaultState = std::move(name); }
  // The returned reference is valid until the next AddTransition.
  AnimatorTransition& AddTransition(std::string from, std::string to);

  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorState* DefaultState() const;
  const std::vector<AnimatorState>& States() const { return _states; }
  const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

 private:
  std::string _name;
  std::string _defaultState;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
};

}  // namespace Engine
