// The platform's advertising identifier, asked once per run and then answered from the run's cache.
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
};

}  // namespace ZNV::Kit::EventKit
