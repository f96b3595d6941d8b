/*
 * Steps the list of live tweens and answers kill and query calls from that same list. A tween that
 * has ended or gone into a sequence is skipped by its Killed or Nested flag and stays listed until
 * the end of OnTweens, so callbacks can end or add tweens without shifting the entries a loop is
 * walking.
 */
#include "engine/tween/TweenModule.h"

#include <algorithm>

#include "engine/run/RunModules.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

void TweenModule::OnTweens() {
  const TimeState& time = _time;
  // Tweens made by callbacks during this phase take their first step next frame.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, not a reference: a callback run by Step may add a tween, and a
    // growing vector moves its elements.
    const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
    if (tween->Nested || tween->Killed) {
      continue;
    }
    tween->Step(tween->UseRealTime ? time.UnscaledDeltaTime : time.DeltaTime);
  }
  std::erase_if(_tweens, [](const auto& t) { return t->Killed || t->Nested; });
}

void TweenModule::Add(std::shared_ptr<Detail::TweenCore> tween) {
  _tweens.push_back(std::move(tween));
}

template <typename F>
int TweenModule::ForMatching(const TweenId* targetOrId, F&& f) {
  int matched = 0;
  // Fixed before the loop, so tweens that completion callbacks add are neither ended nor counted.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
    if (tween->Killed || tween->Nested) {
      continue;
    }
    if (targetOrId == nullptr || tween->Id == *targetOrId || tween->Target == *targetOrId) {
      ++matched;
      f(*tween);
    }
  }
  return matched;
}

int TweenModule::Kill(const TweenId& targetOrId, bool complete) {
  // An empty id equals an unset Id or Target, so it would match every tween that lacks one of
  // them.
  if (targetOrId.Empty()) {
    return 0;
  }
  return ForMatching(&targetOrId,
                     [complete](Detail::TweenCore& t) { complete ? t.CompleteNow() : t.Kill(); });
}

int TweenModule::KillAll(bool complete) {
  return ForMatching(nullptr, [complete](Detail::TweenCore& t) { complete ? t.CompleteNow() : t.Kill(); });
}

int TweenModule::ActiveCount() const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->Killed && !t->Nested; }));
}

bool TweenModule::IsTweening(const TweenId& targetOrId) const {
  if (targetOrId.Empty()) {
    return false;
  }
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) {
    return !t->Killed && !t->Nested && (t->Id == targetOrId || t->Target == targetOrId);
  });
}

}  // namespace Engine
