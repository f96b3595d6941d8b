// Whether the internet is reachable, as the device estimates it: a non-loopback network interface that is
// up and has an address means reachable. Tests and the --offline flag force the answer for the run.
#pragma once

#include <optional>

namespace Engine::Net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  // Read from the host's interfaces at most once per frame, unless forced.
  static NetworkReachability InternetReachability();
  static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }

  // For the rest of the run: true, always reachable; false, never; nullopt, the host's interfaces decide
  // again. Needs a run.
  static void Force(std::optional<bool> online);
  static std::optional<bool> Forced();

  // The host's own answer, ignoring any forced state.
  static bool HostHasNetwork();
};

}  // namespace Engine::Net
