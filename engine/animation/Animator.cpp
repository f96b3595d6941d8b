/*
 * Runs a state machine over clips and writes the sampled curves to transforms. Enter binds a
 * state's curves to tracks; Advance then takes condition transitions, moves time, fires the events
 * passed, applies the pose and follows exit-time transitions. An event's operation may change the
 * state or controller in the middle of a step, so the firing code compares _generation and stops
 * once it differs. The current state and the tracks point into data owned through _controller.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/AnimationModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {
// Frame times are sums of 32-bit deltas; an event exactly on a frame boundary belongs to the frame that
// reaches it, whatever the rounding.
constexpr double TimeTolerance = 1e-6;
// A frame jumping over many loops of a very short clip fires each pass's events at most this often.
constexpr int MaxPassesPerStep = 64;
// Bounds the exit-time hops of one step; states without a clip length count as finished at once
// and could otherwise lead to each other endlessly.
constexpr int MaxTransitionsPerStep = 4;

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}
}  // namespace

Animator::Animator() : _module(&RunModules::Current().Get<AnimationModule>()) {
  _module->Register(*this);
}

Animator::~Animator() {
  _module->Unregister(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _state = nullptr;
  _tracks.clear();
  ++_generation;
  if (_controller != nullptr) {
    if (const AnimatorState* initial = _controller->DefaultState()) {
      Enter(*initial, 0.0);
    }
  }
}

void Animator::OnDisable() {
  // KeepStateOnDisable is read here, so changing it while the animator is disabled has no effect
  // on the next enable.
  _restartOnEnable = !KeepStateOnDisable;
}

void Animator::OnEnable() {
  if (!_restartOnEnable) {
    return;
  }
  _restartOnEnable = false;
  // Triggers and booleans go, but operations bound with BindEvent remain.
  _triggers.clear();
  _bools.clear();
  if (_controller != nullptr) {
    if (const AnimatorState* initial = _controller->DefaultState()) {
      Enter(*initial, 0.0);
    }
  }
}

void Animator::SetTrigger(const std::string& name) {
  _triggers[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  _triggers[name] = false;
}

bool Animator::GetTrigger(const std::string& name) const {
  const auto it = _triggers.find(name);
  return it != _triggers.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* target = _controller != nullptr ? _controller->FindState(state) : nullptr;
  if (target == nullptr) {
    throw std::out_of_range("Animator on '" + Name() + "' has no state '" + state + "'");
  }
  const double length = target->Clip != nullptr ? target->Clip->Length : 0.0;
  Enter(*target, static_cast<double>(normalizedTime) * length);
  // Starting partway clears the fresh mark that Enter set, so events at or before the starting
  // point are not fired.
  _fresh = normalizedTime <= 0.0f;
}

void Animator::BindEvent(Behaviour& owner, const std::string& function, std::function<void()> operation) {
  _events[function] = Binding{Ref<Behaviour>(owner), std::move(operation)};
}

const std::string& Animator::CurrentStateName() const {
  return _state != nullptr ? _state->Name : EmptyName();
}

float Animator::NormalizedTime() const {
  const double length = ClipLength();
  // A state with no clip or a zero length reports 1, so an exit time of up to 1 is met
  // immediately.
  return length > 0.0 ? static_cast<float>(_time / length) : 1.0f;
}

double Animator::ClipLength() const {
  return _state != nullptr && _state->Clip != nullptr ? _state->Clip->Length : 0.0;
}

// Resolves child paths once per entry: a child that is missing now is skipped until the state is
// entered again. Entering the same state also raises _generation, so a replay from within an event
// is noticed too.
void Animator::Enter(const AnimatorState& state, double time) {
  _state = &state;
  _time = time;
  _fresh = true;
  ++_generation;
  _tracks.clear();
  if (state.Clip == nullptr) {
    return;
  }
  Transform& root = GetTransform();
  for (const AnimationCurveBinding& binding : state.Clip->Curves) {
    Transform* target = binding.Path.empty() ? &root : root.Find(binding.Path);
    if (target == nullptr) {
      continue;
    }
    // Properties come in threes, x to z: LocalRotationY is 4, giving group 1 and axis 1. Curves
    // for one target and group share a track, so they are written together.
    const int index = static_cast<int>(binding.Property);
    const int group = index / 3;
    Track* track = nullptr;
    for (Track& t : _tracks) {
      if (t.Target.Get() == target && t.Group == group) {
        track = &t;
      }
    }
    if (track == nullptr) {
      // The Euler angles captured here fill the rotation axes that have no curve.
      _tracks.push_back({Ref<Transform>(target), group, target->LocalEulerAngles(), {}});
      track = &_tracks.back();
    }
    track->Curves[index % 3] = &binding.Curve;
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.Conditions) {
    const bool holds = c.Kind == AnimatorCondition::Mode::Trigger ? GetTrigger(c.Parameter)
                       : c.Kind == AnimatorCondition::Mode::If    ? GetBool(c.Parameter)
                                                                  : !GetBool(c.Parameter);
    if (!holds) {
      return false;
    }
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.Conditions) {
    if (c.Kind == AnimatorCondition::Mode::Trigger) {
      _triggers[c.Parameter] = false;
    }
  }
}

// Returns the first match in the order transitions were added. The flag selects which kind to look
// at: false for those without an exit time, true for those with one.
const AnimatorTransition* Animator::FindTransition(bool exitTimeReached) const {
  for (const AnimatorTransition& t : _controller->Transitions()) {
    const bool fromHere = t.From.empty() ? t.To != _state->Name : t.From == _state->Name;
    if (!fromHere || t.ExitTime.has_value() != exitTimeReached) {
      continue;
    }
    // With neither an exit time nor a condition, a transition is never taken.
    if (!t.ExitTime.has_value() && t.Conditions.empty()) {
      continue;
    }
    if (t.ExitTime.has_value() && NormalizedTime() + TimeTolerance < *t.ExitTime) {
      continue;
    }
    if (ConditionsHold(t) && _controller->FindState(t.To) != nullptr) {
      return &t;
    }
  }
  return nullptr;
}

void Animator::Advance(float seconds) {
  if (_state == nullptr) {
    return;
  }
  if (const AnimatorTransition* t = FindTransition(false)) {
    ConsumeTriggers(*t);
    Enter(*_controller->FindState(t->To), 0.0);
  }
  // A start of -1 puts time 0 inside the window, so an event at 0 fires on the first step of a
  // state.
  const double from = _fresh ? -1.0 : _time;
  _fresh = false;
  _time += static_cast<double>(seconds) * Speed * _state->Speed;
  const std::uint64_t generation = _generation;
  FireEvents(from, _time);
  // An event's operation switched the state, so the new pose is shown now and the new state's time
  // starts moving on the next step.
  if (generation != _generation || _state == nullptr) {
    ApplyPose();
    return;
  }
  ApplyPose();
  for (int hop = 0; hop < MaxTransitionsPerStep; ++hop) {
    const AnimatorTransition* t = FindTransition(true);
    if (t == nullptr) {
      break;
    }
    // Time beyond the exit point carries over: a 2 s clip with exit time 0.75 at 1.6 s starts the
    // next state at 0.1 s.
    const double overflow = std::max(0.0, _time - static_cast<double>(*t->ExitTime) * ClipLength());
    ConsumeTriggers(*t);
    Enter(*_controller->FindState(t->To), 0.0);
    _fresh = false;
    _time = overflow;
    // Read after Enter, which raises the number itself; a later difference comes from an event.
    const std::uint64_t entered = _generation;
    FireEvents(-1.0, _time);
    ApplyPose();
    if (entered != _generation || _state == nullptr) {
      return;
    }
  }
}

void Animator::FireEvents(double from, double to) {
  // A step of zero or negative time fires nothing, unless the state is fresh.
  if (_state->Clip == nullptr || _state->Clip->Events.empty() || to <= from) {
    return;
  }
  const std::uint64_t generation = _generation;
  const double length = _state->Clip->Length;
  if (!_state->Clip->Loop || length <= 0.0) {
    FireEventsInPass(from, std::min(to, length), generation);
    return;
  }
  // Splits the step into one window per loop. With length 1, going from 0.9 to 2.2 gives passes 0
  // to 2 with windows 0.9 to 1, -1 to 1 and -1 to 0.2, so events at 0 fire again on each new loop.
  const double firstPass = from < 0.0 ? 0.0 : std::floor((from + TimeTolerance) / length);
  const double lastPass = std::floor((to + TimeTolerance) / length);
  int passes = 0;
  for (double pass = firstPass; pass <= lastPass && passes < MaxPassesPerStep; pass += 1.0, ++passes) {
    const double start = pass * length;
    const double localFrom = pass == firstPass ? from - start : -1.0;
    const double localTo = pass == lastPass ? to - start : length;
    FireEventsInPass(localFrom, localTo, generation);
    if (generation != _generation) {
      return;
    }
  }
}

void Animator::FireEventsInPass(double from, double to, std::uint64_t generation) {
  // Holds the clip for the whole loop, since an operation may replace the controller that owns it.
  const std::shared_ptr<const AnimationClip> clip = _state->Clip;
  for (const AnimationEvent& e : clip->Events) {
    const double at = e.Time;
    // The window excludes its start and includes its end, so an event on a frame boundary fires in
    // one of the two frames, not both.
    if (at > from + TimeTolerance && at <= to + TimeTolerance) {
      Invoke(e.Function);
      if (generation != _generation || !IsActiveAndEnabled()) {
        return;
      }
    }
  }
}

void Animator::Invoke(const std::string& function) {
  const auto it = _events.find(function);
  // A binding whose owner is gone is erased and falls through to the warning; a disabled owner
  // skips the call silently.
  if (it != _events.end() && !it->second.Owner) {
    _events.erase(it);
  } else if (it != _events.end() && it->second.Operation) {
    if (it->second.Owner->IsActiveAndEnabled()) {
      // A copy: the operation may bind the name again while it runs.
      const std::function<void()> operation = it->second.Operation;
      RunGuarded(operation);
    }
    return;
  }
  Log::Warning("Animation event '" + function + "' on '" + Name() + "' has no bound operation");
}

void Animator::ApplyPose() {
  if (_state == nullptr || _state->Clip == nullptr) {
    return;
  }
  const double length = _state->Clip->Length;
  double t = _time;
  if (_state->Clip->Loop && length > 0.0) {
    // Looping time keeps growing and is wrapped here: 2.3 s in a 1 s clip samples 0.3. Other clips
    // hold their last pose.
    t = std::fmod(t, length);
  } else {
    t = std::clamp(t, 0.0, length);
  }
  const float sample = static_cast<float>(t);
  for (Track& track : _tracks) {
    Transform* target = track.Target.Get();
    if (target == nullptr) {
      continue;
    }
    // Position and scale are read back first, so axes without a curve keep what other code wrote.
    Vector3 value = track.Group == 0   ? target->LocalPosition()
                    : track.Group == 2 ? target->LocalScale()
                                       : track.Base;
    float* axes[3] = {&value.x, &value.y, &value.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (track.Curves[axis] != nullptr) {
        *axes[axis] = track.Curves[axis]->Evaluate(sample);
      }
    }
    if (track.Group == 0) {
      target->SetLocalPosition(value);
    } else if (track.Group == 1) {
      target->SetLocalEulerAngles(value);
    } else {
      target->SetLocalScale(value);
    }
  }
}

}  // namespace Engine
