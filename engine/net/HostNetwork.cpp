// Whether the host has a network: a running interface other than loopback with an address.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/net/Reachability.h"

namespace Engine::Net {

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

}  // namespace Engine::Net
