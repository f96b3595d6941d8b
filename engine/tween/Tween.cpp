/*
 * Handles write settings straight into a shared core, so copies of a handle act on the same tween
 * and a change counts from the core's next step. An empty handle ignores setters and reads as
 * inactive. Sequence methods first find the SequenceCore behind the handle, then check that the
 * tween may be placed, mark it nested and give it a time on the timeline.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
  if (_core) {
    _core->EaseType = ease;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (_core) {
    _core->EaseType = ease;
    _core->Overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (_core) {
    // Any negative count becomes -1, the endless mark, and zero becomes one pass.
    _core->Loops = loops < 0 ? -1 : std::max(loops, 1);
    _core->Loop = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (_core) {
    _core->Delay = std::max(0.0f, seconds);
  }
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  if (_core) {
    _core->Id = std::move(id);
  }
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (_core) {
    // The life is kept beside the id so that the core can tell when the object is gone.
    _core->Target = TweenId(target);
    _core->TargetLife = target.Life();
  }
  return *this;
}

Tween& Tween::SetUpdate(bool useRealTime) {
  if (_core) {
    _core->UseRealTime = useRealTime;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_core && callback) {
    _core->CompleteCallbacks.push_back(std::move(callback));
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_core && callback) {
    _core->UpdateCallbacks.push_back(std::move(callback));
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (!_core) {
    return;
  }
  if (complete) {
    _core->CompleteNow();
  } else {
    _core->Kill();
  }
}

void Tween::Complete() {
  if (_core) {
    _core->CompleteNow();
  }
}

void Tween::Pause() {
  if (_core) {
    _core->Paused = true;
  }
}

void Tween::Play() {
  if (_core) {
    _core->Paused = false;
  }
}

bool Tween::IsActive() const {
  // Killed is set by normal completion too, so it stands for every kind of ending.
  return _core && !_core->Killed;
}
bool Tween::IsPlaying() const {
  return IsActive() && !_core->Paused;
}
bool Tween::IsComplete() const {
  return _core && _core->Completed;
}

float Tween::Duration(bool includeLoops) const {
  if (!_core) {
    return 0.0f;
  }
  // The single-loop figure leaves out the delay; the full one includes it.
  return includeLoops ? static_cast<float>(_core->FullDuration(false)) : _core->Duration;
}

float Tween::Elapsed() const {
  return _core ? static_cast<float>(_core->Elapsed) : 0.0f;
}

const TweenId& Tween::Id() const {
  // A static empty id gives the returned reference something lasting to point at when there is no
  // core.
  static const TweenId none;
  return _core ? _core->Id : none;
}

namespace {
Detail::SequenceCore* AsSequence(const std::shared_ptr<Detail::TweenCore>& core) {
  return dynamic_cast<Detail::SequenceCore*>(core.get());
}

bool Placeable(const std::shared_ptr<Detail::TweenCore>& sequence, const Tween& tween) {
  const auto& core = tween.Core();
  // Adding a sequence to itself would make it own itself and recurse when played.
  if (!core || core == sequence || core->Killed) {
    return false;
  }
  // Two sequences would each move the tween to their own time, so the second is refused.
  if (core->Nested) {
    Log::Warning("A tween can belong to one sequence only; it was not added again");
    return false;
  }
  return true;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = AsSequence(_core); s != nullptr && Placeable(_core, tween)) {
    tween.Core()->Nested = true;
    // Place measures the tween now, so set its delay and loops first. In a sequence 2 s long, a
    // 0.5 s tween with a 1 s delay spans 2 to 3.5.
    s->Place(s->Duration, tween.Core());
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = AsSequence(_core); s != nullptr && Placeable(_core, tween)) {
    tween.Core()->Nested = true;
    // Place records the same start again, so several joins in a row all begin together.
    s->Place(s->LastPlacedAt, tween.Core());
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto* s = AsSequence(_core); s != nullptr && Placeable(_core, tween)) {
    tween.Core()->Nested = true;
    // This time also becomes the start that a following Join uses.
    s->Place(std::max(0.0f, seconds), tween.Core());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(_core)) {
    // Taken before the duration grows: after a 1 s interval added at 2 s, Join starts at 2 and
    // Append at 3.
    s->LastPlacedAt = s->Duration;
    s->Duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = AsSequence(_core); s != nullptr && callback) {
    auto entry = std::make_shared<Detail::CallbackCore>();
    entry->Nested = true;
    // Stored as a completion callback, so the sequence fires it through the same path as the end
    // of a nested tween.
    entry->CompleteCallbacks.push_back(std::move(callback));
    s->Place(s->Duration, std::move(entry));
  }
  return *this;
}

}  // namespace Engine
