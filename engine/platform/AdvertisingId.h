// The platform's advertising identifier, answered on a later frame as on a phone. The desktop answers a
// stable per-user id derived from the machine and the user; it can be told to report none.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

class AdvertisingId {
 public:
  // (identifier or none, tracking enabled, error text)
  using Callback = std::function<void(const std::optional<std::string>&, bool, const std::string&)>;

  // The callback runs at the start of the next frame of the running engine.
  static void RequestAdvertisingIdentifierAsync(Callback callback);

  // true: answer no identifier ("Advertising id not available") for the rest of the run. Needs a run.
  static void SetReportNone(bool none);
  static bool ReportsNone();

  // The id the desktop answers: a version-4-shaped UUID derived from /etc/machine-id and the user id.
  static std::string StableId();
};

}  // namespace Engine
