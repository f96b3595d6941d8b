// The platform's advertising identifier, asked once per process and then answered from a cache.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ZNV::Kit::EventKit {

class AdvertisingIdUtils {
 public:
  using Callback = std::function<void(const std::optional<std::string>&)>;

  // At once from the cache when it holds an identifier; otherwise when the platform answers (a later frame).
  static void GetAsyncAdvertisingId(Callback callback);
  // Forgets the cached identifier (a fresh process, for tests).
  static void ClearCache();

 private:
  static std::optional<std::string>& Cache();
};

}  // namespace ZNV::Kit::EventKit
