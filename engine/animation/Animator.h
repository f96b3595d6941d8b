// Plays an animator controller on its object: named triggers and booleans pick the state, the state's
// clip drives transform properties along curves, and its events call operations bound by name.
//
// Advanced once per frame by the AnimationModule after the tweens (scaled time unless UpdateMode says
// otherwise). A disabled animator, or one on a hidden object, holds its pose and fires nothing; when it
// is enabled or shown again it starts over from the default state with its triggers and booleans
// cleared, unless KeepStateOnDisable is set.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class AnimationModule;
class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  // Enters the controller's default state at time 0.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  // False for a boolean never set.
  bool GetBool(const std::string& name) const;

  // Jumps to a state at a normalized time; throws std::out_of_range for an unknown state.
  void Play(const std::string& state, float normalizedTime = 0.0f);

  // The operation an animation event of that name calls, on behalf of `owner`: it is skipped while the
  // owner is disabled or hidden, and dropped once the owner is destroyed. Binding a name again
  // replaces it.
  void BindEvent(Behaviour& owner, const std::string& function, std::function<void()> operation);

  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
  // Seconds into the current state's clip (growing past the clip's length for looping clips).
  double StateTime() const { return _time; }
  float NormalizedTime() const;

  float Speed = 1.0f;
  AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;
  bool KeepStateOnDisable = false;

  // One step of `seconds` (the module calls it every frame).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    Ref<Behaviour> Owner;
    std::function<void()> Operation;
  };
  struct Track {
    Ref<Transform> Target;
    int Group = 0;  // 0 position, 1 rotation, 2 scale
    Vector3 Base;
    const AnimationCurve* Curves[3] = {nullptr, nullptr, nullptr};
  };

  void Enter(const AnimatorState& state, double time);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  const AnimatorTransition* FindTransition(bool exitTimeReached) const;
  void FireEvents(double from, double to);
  void FireEventsInPass(double from, double to, std::uint64_t generation);
  void Invoke(const std::string& function);
  void ApplyPose();
  double ClipLength() const;

  AnimationModule* _module;
  std::shared_ptr<const AnimatorController> _controller;
  const AnimatorState* _state = nullptr;
  double _time = 0.0;
  bool _fresh = true;
  bool _restartOnEnable = false;
  std::uint64_t _generation = 0;
  std::vector<Track> _tracks;
  std::map<std::string, bool, std::less<>> _triggers;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, Binding, std::less<>> _events;
};

}  // namespace Engine
