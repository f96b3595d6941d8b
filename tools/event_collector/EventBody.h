// What the collector accepts: the JSON body of an event post and the headers of event posts and pings.
// Everything here is pure so that it can be tested and fuzzed without a server.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tools::EventCollector {

// A request the collector refuses; the message says why and goes back in the 400 answer.
class RequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CollectedEvent {
  std::string EventType;
  std::string InstallationId;
  std::int64_t LocalTimestampMillis = 0;
  bool Online = false;
  // The whole event object, compact, members in their posted order.
  std::string Json;
};

// Parses {"events":[...]}. Each event is an object whose members are strings, integers, booleans or
// null, names unique, with the string "event_type", "value" and "installation_id", the integer
// "local_ts_millis" and the boolean "online". Throws RequestError naming the first fault.
std::vector<CollectedEvent> ParseEventBody(std::string_view body);

// A header's value by name (case-insensitive), or nothing when the request lacks it.
using HeaderLookup = std::function<std::optional<std::string>(std::string_view name)>;

struct EventPostHeaders {
  std::string AppId;
  std::string AppVersion;
  std::string DeviceType;
  std::string AppKey;
};

// The six headers of an event post: "Content-Type" application/json, "X-APP-ID", "X-Device-Type"
// (android or ios), "X-App-Version", "X-App-Key" (64 letters and digits) and a "User-Agent" of
// app id, device type and version joined by "-". Throws RequestError naming the first fault.
// A page in a browser cannot set "User-Agent": its posts are taken with the browser's own.
enum class UserAgentRule { Checked, SetByBrowser };
EventPostHeaders CheckEventPostHeaders(const HeaderLookup& header, UserAgentRule userAgent = UserAgentRule::Checked);

struct PingHeaders {
  std::string InstallationId;
  std::string ServerAppKey;
  std::string DeviceType;
  std::string AppVersion;
  std::string SdkVersion;
};

// The five headers of a session ping, none empty, with no body and no "Content-Type". Throws RequestError.
PingHeaders CheckPingHeaders(const HeaderLookup& header, std::string_view body);

}  // namespace Tools::EventCollector
