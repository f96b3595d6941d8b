/*
 * Answers whether the internet is reachable from state kept per run: a forced value wins,
 * otherwise the host is asked and its answer kept for the frame. Without a run the host is asked
 * each time.
 */
#include "engine/net/Reachability.h"

#include <cstdint>

#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine::Net {

namespace {

struct ReachabilityState {
  std::optional<bool> Forced;
  std::uint64_t Frame = 0;
  bool Cached = false;
  bool Value = false;
};

}  // namespace

NetworkReachability Reachability::InternetReachability() {
  RunModules* run = RunModules::CurrentOrNull();
  bool online = false;
  if (run == nullptr) {
    online = HostHasNetwork();
  } else if (ReachabilityState& state = run->Get<ReachabilityState>(); state.Forced) {
    online = *state.Forced;
  } else {
    const std::uint64_t frame = Time::FrameCount();
    // Cached is needed beside Frame, which starts at 0 and would otherwise match frame 0 before
    // the host was asked.
    if (!state.Cached || state.Frame != frame) {
      state.Value = HostHasNetwork();
      state.Frame = frame;
      state.Cached = true;
    }
    online = state.Value;
  }
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<bool> online) {
  ReachabilityState& state = RunModules::Current().Get<ReachabilityState>();
  state.Forced = online;
  // Makes a later unforced query ask the host afresh, even in the same frame.
  state.Cached = false;
}

std::optional<bool> Reachability::Forced() {
  const RunModules* run = RunModules::CurrentOrNull();
  const ReachabilityState* state = run != nullptr ? run->Find<ReachabilityState>() : nullptr;
  return state != nullptr ? state->Forced : std::nullopt;
}

}  // namespace Engine::Net
