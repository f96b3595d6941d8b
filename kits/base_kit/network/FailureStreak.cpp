/*
 * Logs only the failure that starts a streak; later ones return early even when their URL or
 * reason differs.
 */
#include "kits/base_kit/network/FailureStreak.h"

#include "engine/platform/Log.h"

namespace ZNV::Kit::BaseKit::Network {

void FailureStreak::Failed(const std::string& url, const std::string& reason) {
  if (_failing) {
    return;
  }
  _failing = true;
  Engine::Log::Error(_what + " to " + url + " failed: " + reason);
}

}  // namespace ZNV::Kit::BaseKit::Network
