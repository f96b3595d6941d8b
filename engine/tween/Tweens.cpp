/*
 * Builds tweens and sequences, registers them with the current run's TweenModule and wraps them in
 * handles; the kill and query calls forward to the same module. The module is looked up on each
 * call, so nothing here is kept from one run to the next.
 */
#include "engine/tween/Tweens.h"

#include "engine/run/RunModules.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenModule.h"

namespace Engine::Tweens {

namespace {
TweenModule& Module() {
  return RunModules::Current().Get<TweenModule>();
}

// The module and the returned handle share the core, so the tween runs on when the caller drops
// the handle. The getter is not called here but in the core's Startup, so the start value is the
// one found at the first step past the delay.
template <typename T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto core = std::make_shared<Detail::PropertyTween<T>>(std::move(getter), std::move(setter), end, duration);
  // Passed as a copy, since the return line moves the pointer into the handle.
  Module().Add(core);
  return Tween(std::move(core));
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

Sequence MakeSequence() {
  auto core = std::make_shared<Detail::SequenceCore>();
  Module().Add(core);
  return Sequence(std::move(core));
}

int Kill(const TweenId& targetOrId, bool complete) {
  return Module().Kill(targetOrId, complete);
}
int Complete(const TweenId& targetOrId) {
  return Module().Kill(targetOrId, true);
}
int KillAll(bool complete) {
  return Module().KillAll(complete);
}
bool IsTweening(const TweenId& targetOrId) {
  return Module().IsTweening(targetOrId);
}
int ActiveCount() {
  return Module().ActiveCount();
}

}  // namespace Engine::Tweens
