#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdint>

#include "engine/app/Runtime.h"

namespace Engine::Net {

namespace {

struct ReachabilityState {
  std::optional<bool> Forced;
  std::uint64_t Frame = 0;
  bool Cached = false;
  bool Value = false;
};

ReachabilityState& State() {
  static ReachabilityState state;
  return state;
}

}  // namespace

bool Reachability::HostHasNetwork() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    return false;
  }
  bool found = false;
  for (ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) {
      continue;
    }
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
            (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  ::freeifaddrs(list);
  return found;
}

NetworkReachability Reachability::InternetReachability() {
  ReachabilityState& state = State();
  bool online = false;
  if (state.Forced) {
    online = *state.Forced;
  } else if (Runtime::Exists()) {
    const std::uint64_t frame = Runtime::Current().Time().FrameCount;
    if (!state.Cached || state.Frame != frame) {
      state.Value = HostHasNetwork();
      state.Frame = frame;
      state.Cached = true;
    }
    online = state.Value;
  } else {
    online = HostHasNetwork();
  }
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<bool> online) {
  State().Forced = online;
  State().Cached = false;
}

std::optional<bool> Reachability::Forced() {
  return State().Forced;
}

}  // namespace Engine::Net
