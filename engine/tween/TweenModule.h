// Runs the live tweens once per frame in the frame loop's tween phase (after LateUpdate).
#pragma once

#include <memory>
#include <vector>

#include "engine/run/RunModules.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenId.h"

namespace Engine {

class RunModules;

namespace Detail {
class TweenCore;
}

class TweenModule final : public RuntimeModule {
 public:
  explicit TweenModule(RunModules& modules) : _time(modules.Get<TimeState>()) {}

  ModuleSlot Slot() const override { return ModuleSlot::Tweens; }
  void OnTweens() override;

  void Add(std::shared_ptr<Detail::TweenCore> tween);
  // Running tweens (not inside a sequence) whose identity or target is `targetOrId`.
  int Kill(const TweenId& targetOrId, bool complete);
  int KillAll(bool complete);
  int ActiveCount() const;
  bool IsTweening(const TweenId& targetOrId) const;

 private:
  template <typename F>
  int ForMatching(const TweenId* targetOrId, F&& f);

  const TimeState& _time;
  std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
};

}  // namespace Engine
