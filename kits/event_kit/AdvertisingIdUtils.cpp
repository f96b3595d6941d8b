#include "kits/event_kit/AdvertisingIdUtils.h"

#include "engine/platform/AdvertisingId.h"

namespace ZNV::Kit::EventKit {

std::optional<std::string>& AdvertisingIdUtils::Cache() {
  static std::optional<std::string> advertisingId;
  return advertisingId;
}

void AdvertisingIdUtils::GetAsyncAdvertisingId(Callback callback) {
  if (Cache()) {
    callback(Cache());
    return;
  }
  Engine::AdvertisingId::RequestAdvertisingIdentifierAsync(
      [callback = std::move(callback)](const std::optional<std::string>& id, bool, const std::string&) {
        Cache() = id;
        callback(Cache());
      });
}

void AdvertisingIdUtils::ClearCache() {
  Cache().reset();
}

}  // namespace ZNV::Kit::EventKit
