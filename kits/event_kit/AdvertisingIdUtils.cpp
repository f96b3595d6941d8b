/*
 * Answers from a cache kept in the current run's modules, or asks the platform and stores its
 * reply there.
 */
#include "kits/event_kit/AdvertisingIdUtils.h"

#include "engine/platform/AdvertisingId.h"
#include "engine/run/RunModules.h"

namespace ZNV::Kit::EventKit {

namespace {
struct AdvertisingIdCache {
  std::optional<std::string> Id;
};

std::optional<std::string>& Cache() {
  return Engine::RunModules::Current().Get<AdvertisingIdCache>().Id;
}
}  // namespace

void AdvertisingIdUtils::GetAsyncAdvertisingId(Callback callback) {
  if (Cache()) {
    callback(Cache());
    return;
  }
  // Calls made before the reply each send their own request. An absent identifier leaves the cache
  // empty, so the next call asks again.
  Engine::AdvertisingId::RequestAdvertisingIdentifierAsync(
      [callback = std::move(callback)](const std::optional<std::string>& id, bool, const std::string&) {
        Cache() = id;
        callback(Cache());
      });
}

}  // namespace ZNV::Kit::EventKit
