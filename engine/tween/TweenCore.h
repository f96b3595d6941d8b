// The shared state behind tween handles: timing, loops, callbacks, and the two operations a kind of
// tween supplies (read its start values, write the values at a progress). Used by the tween module and
// by the files that define kinds of tweens; other code goes through Tween and Tweens.
#pragma once

#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace Engine::Detail {

class TweenCore {
 public:
  explicit TweenCore(float duration) : Duration(duration > 0.0f ? duration : 0.0f) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Reads the start values (once, at the first step past the delay).
  virtual void Startup() {}
  // Writes the values at eased progress `progress` of loop `loop`.
  virtual void Apply(float progress, int loop) = 0;

  // Delay plus all loops; endless loops count once inside a sequence and as infinity elsewhere.
  double FullDuration(bool endlessAsOne) const;
  // Moves to `time` (delay included) and writes the values there.
  void Goto(double time, bool endlessAsOne);
  // Advances a running top-level tween by `seconds`; returns false once it has ended.
  bool Step(float seconds);
  // Jumps to the end, fires the completion callbacks, ends.
  void CompleteNow();
  void Kill() { End(false); }
  // Every end goes through here: a step reaching the end, CompleteNow, Kill, an error, a lost target.
  // `completed` says the tween reached its end values.
  virtual void End(bool completed);
  bool TargetGone() const { return TargetLife != nullptr && !TargetLife->Alive; }
  void FireComplete();
  void FireUpdate();

  float Duration;
  float Delay = 0.0f;
  int Loops = 1;
  LoopType Loop = LoopType::Restart;
  Ease EaseType = DefaultEase;
  float Overshoot = DefaultOvershoot;
  bool UseRealTime = false;
  bool Paused = false;
  bool Killed = false;
  bool Completed = false;
  bool Started = false;
  bool Nested = false;
  double Elapsed = 0.0;
  int LastLoop = -1;
  TweenId Id;
  TweenId Target;
  std::shared_ptr<ObjectLife> TargetLife;
  // Lists: a callback may add callbacks while it runs without moving the one running, and a tween
  // without callbacks (most of them) takes no memory for them.
  std::list<std::function<void()>> CompleteCallbacks;
  std::list<std::function<void()>> UpdateCallbacks;
};

// A tween of one value between a getter and a setter.
template <typename T>
class PropertyTween final : public TweenCore {
 public:
  PropertyTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : TweenCore(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

  void Startup() override { _start = _getter(); }
  void Apply(float progress, int loop) override {
    (void)loop;
    if (progress == 0.0f) {
      _setter(_start);
    } else if (progress == 1.0f) {
      _setter(_end);
    } else {
      _setter(_start + (_end - _start) * progress);
    }
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _start{};
  T _end;
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(0.0f) { EaseType = Ease::Linear; }

  void Place(double at, std::shared_ptr<TweenCore> tween);
  void Apply(float progress, int loop) override;
  // Ends the placed tweens with it; those it ran to their end read as completed.
  void End(bool completed) override;

  double LastPlacedAt = 0.0;

 private:
  struct Item {
    double At;
    std::shared_ptr<TweenCore> Tween;
    double Last = -1.0;  // local time last written; -1 while the sequence has not reached the item
  };
  std::vector<Item> _items;
  int _lastLoop = 0;
};

// Runs only its completion callbacks; a sequence's callback entries.
class CallbackCore final : public TweenCore {
 public:
  CallbackCore() : TweenCore(0.0f) {}
  void Apply(float, int) override {}
};

}  // namespace Engine::Detail
