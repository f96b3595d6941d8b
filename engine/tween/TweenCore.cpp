/*
 * Turns elapsed seconds into a loop number and an eased progress, and hands both to the virtual
 * Apply, which writes the values. Step drives a top-level tween by time deltas, while a sequence's
 * Apply calls Goto on its placed tweens with their local times. Every end passes through End,
 * which sets Killed; after that, Step and CompleteNow change nothing. A top-level tween fires its
 * completion callbacks after End, so they already see it as ended.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guarded.h"

namespace Engine::Detail {

namespace {
// Frame times are sums of 32-bit deltas: a tween of 0.5 s ends on the 30th frame of 1/60 s whatever
// the rounding.
constexpr double TimeTolerance = 1e-6;
}  // namespace

double TweenCore::FullDuration(bool endlessAsOne) const {
  if (Loops < 0 && !endlessAsOne) {
    return std::numeric_limits<double>::infinity();
  }
  const int loops = Loops < 0 ? 1 : std::max(Loops, 1);
  return static_cast<double>(Delay) + static_cast<double>(Duration) * loops;
}

void TweenCore::Goto(double time, bool endlessAsOne) {
  // Only a tween that has not started ignores times inside its delay; a started one rewound to
  // there has its played time clamped to 0.
  if (time < Delay && !Started) {
    return;
  }
  if (!Started) {
    Started = true;
    Startup();
  }
  const double played = std::max(0.0, time - Delay);
  const double loops = Loops < 0 ? (endlessAsOne ? 1.0 : std::numeric_limits<double>::infinity())
                                 : static_cast<double>(std::max(Loops, 1));
  int loop = 0;
  double fraction = 1.0;
  // Tested first because an endless loop count times a zero duration would be NaN.
  if (Duration <= 0.0f) {
    loop = std::isinf(loops) ? 0 : static_cast<int>(loops) - 1;
  } else if (played >= loops * Duration - TimeTolerance) {
    loop = static_cast<int>(loops) - 1;
  } else {
    // With a Duration of 0.5 and 3 loops, 1.25 s played gives index 2 and fraction 0.25 / 0.5 =
    // 0.5.
    const double index = std::floor(played / Duration);
    loop = static_cast<int>(index);
    fraction = (played - index * Duration) / Duration;
  }
  // Crossing into a later loop finishes the loop left first (a sequence's entries at its end run).
  if (loop > LastLoop && LastLoop >= 0) {
    const bool backwards = Loop == LoopType::Yoyo && LastLoop % 2 == 1;
    Apply(backwards ? 0.0f : 1.0f, LastLoop);
  }
  LastLoop = loop;
  if (Loop == LoopType::Yoyo && loop % 2 == 1) {
    fraction = 1.0 - fraction;
  }
  Apply(EvaluateEase(EaseType, static_cast<float>(fraction), Overshoot), loop);
}

bool TweenCore::Step(float seconds) {
  if (Killed) {
    return false;
  }
  if (TargetGone()) {
    End(false);
    return false;
  }
  if (Paused) {
    return true;
  }
  Elapsed += seconds;
  const double full = FullDuration(false);
  if (!RunGuarded([&] { Goto(Elapsed >= full - TimeTolerance ? full : Elapsed, false); })) {
    End(false);
    return false;
  }
  FireUpdate();
  // An update callback may already have completed or killed the tween; without the Killed test the
  // completion callbacks could run twice.
  if (Elapsed >= full - TimeTolerance && !Killed) {
    Elapsed = full;
    End(true);
    FireComplete();
    return false;
  }
  return !Killed;
}

void TweenCore::CompleteNow() {
  if (Killed) {
    return;
  }
  if (!TargetGone()) {
    const double end = FullDuration(true);
    Elapsed = end;
    RunGuarded([&] { Goto(end, true); });
  }
  End(true);
  FireComplete();
}

void TweenCore::End(bool completed) {
  Completed = Completed || completed;
  Killed = true;
}

namespace {

// Callbacks added by a callback wait for the next time.
void RunEach(std::list<std::function<void()>>& callbacks) {
  const std::size_t count = callbacks.size();
  auto it = callbacks.begin();
  for (std::size_t i = 0; i < count; ++i, ++it) {
    RunGuarded(*it);
  }
}

}  // namespace

void TweenCore::FireComplete() {
  RunEach(CompleteCallbacks);
}

void TweenCore::FireUpdate() {
  RunEach(UpdateCallbacks);
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
  // Placed at 0.5 with a delay of 0.25 and two loops of 0.5, a tween ends at 1.75, and Duration
  // grows to that if it was shorter.
  const double end = at + tween->FullDuration(true);
  Duration = std::max(Duration, static_cast<float>(end));
  LastPlacedAt = at;
  _items.push_back({at, std::move(tween)});
}

void SequenceCore::Apply(float progress, int loop) {
  const double time = static_cast<double>(progress) * Duration;
  if (loop != _lastLoop) {
    // A restart forgets the local times so that the items run forward again, completion callbacks
    // included; Started stays set, so the start values of the first pass are reused. Yoyo keeps
    // the local times, because the rewind below compares against them.
    if (Loop == LoopType::Restart) {
      for (Item& item : _items) {
        item.Last = -1.0;
        item.Tween->Completed = false;
      }
    }
    _lastLoop = loop;
  }
  // Items moving back are rewound last-placed first, so that earlier items win where they overlap.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    if (it->Last < 0.0 || it->Tween->Killed || it->Tween->TargetGone()) {
      continue;
    }
    const double local = std::clamp(time - it->At, 0.0, it->Tween->FullDuration(true));
    if (local < it->Last) {
      it->Tween->Goto(local, true);
      it->Last = local;
      it->Tween->Completed = false;
    }
  }
  for (std::size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    const double local = time - item.At;
    if ((local < 0.0 && item.Last < 0.0) || item.Tween->Killed || item.Tween->TargetGone()) {
      continue;
    }
    const double full = item.Tween->FullDuration(true);
    const double clamped = local >= full - TimeTolerance ? full : std::max(local, 0.0);
    if (clamped <= item.Last) {
      continue;
    }
    // Worked out before Goto, with the tween held by its own pointer: a callback that places more
    // items can reallocate _items and leave `item` dangling.
    const bool reachesEnd = clamped >= full && item.Last < full;
    const std::shared_ptr<TweenCore> tween = item.Tween;
    tween->Goto(clamped, true);
    _items[i].Last = clamped;
    if (reachesEnd) {
      tween->Completed = true;
      tween->FireComplete();
    }
  }
}

void SequenceCore::End(bool completed) {
  TweenCore::End(completed);
  for (const Item& item : _items) {
    item.Tween->End(item.Tween->Completed);
  }
}

}  // namespace Engine::Detail
