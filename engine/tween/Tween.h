// Handles to running tweens and sequences. A handle stays safe to use after its tween ended: it then
// reads as inactive and its setters do nothing.
//
// Timing: a tween made during a frame takes its first step in that frame's tween phase (after
// LateUpdate), with that frame's scaled time (or real time after SetUpdate(true)). Start values are read
// when the tween takes its first step past its delay (inside a sequence: when the sequence reaches it),
// so a tween that follows another starts from where the first one left.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace Engine {

class Object;

namespace Detail {
class TweenCore;
}

enum class LoopType {
  Restart,  // every loop runs from the start values to the end values
  Yoyo,     // every other loop runs back from the end values to the start values
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

  Tween& SetEase(Ease ease);
  // For the Back eases: how far they pull past their ends.
  Tween& SetEase(Ease ease, float overshoot);
  // `loops` passes (-1: endless). Yoyo with an even count ends at the start values.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetId(TweenId id);
  // The object the tween animates. A tween whose target object is destroyed ends silently.
  Tween& SetTarget(const Object& target);
  // Real (unscaled) time instead of scaled game time.
  Tween& SetUpdate(bool useRealTime);
  // Runs once the last loop ends, or on Complete.
  Tween& OnComplete(std::function<void()> callback);
  // Runs after every step that moved the tween.
  Tween& OnUpdate(std::function<void()> callback);

  // Ends the tween where it is (complete = false: no completion callback) or at its end values.
  void Kill(bool complete = false);
  // Jumps to the end values (for endless loops: the end of a forward pass), fires the completion
  // callbacks and ends the tween.
  void Complete();
  void Pause();
  void Play();

  // Neither ended nor killed (a tween inside a sequence is active while its sequence is).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // One loop, or all loops with their delay (infinite for endless loops).
  float Duration(bool includeLoops = true) const;
  // Seconds the tween has run, its delay included.
  float Elapsed() const;
  const TweenId& Id() const;

  explicit operator bool() const { return _core != nullptr; }
  const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

 protected:
  std::shared_ptr<Detail::TweenCore> _core;
};

// Tweens placed on one timeline. Tweens added to a sequence leave the running list: the sequence drives
// them. Sequences run linear unless given another ease.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the start of what was placed last (tween, interval or callback).
  Sequence& Join(const Tween& tween);
  // At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const Tween& tween);
  // A pause after everything placed so far.
  Sequence& AppendInterval(float seconds);
  // A callback at the current end of the sequence (runs when playback passes it going forward).
  Sequence& AppendCallback(std::function<void()> callback);
};

}  // namespace Engine
