/*
 * Turns an event post's body and the headers of posts and pings into plain structs, or refuses the
 * request at the first fault. Refusals go through Refuse as a RequestError, so a caller gets a
 * complete result or an exception, not a partial list. A body is first parsed with limits on depth
 * and repeated names, then its outer shape is checked, then each event. Headers are fetched
 * through the lookup the caller passes in, which keeps the checks independent of any server.
 */
#include "tools/event_collector/EventBody.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace Tools::EventCollector {

namespace {

using Json = nlohmann::ordered_json;

// Far deeper than any body we accept; keeps hostile input from building huge nested values.
constexpr int MaxDepth = 16;

[[noreturn]] void Refuse(std::string message) {
  throw RequestError(std::move(message));
}

Json ParseJson(std::string_view body) {
  // One set of names per open object, innermost last. Arrays add none, so a key is checked against
  // the object it belongs to: {"a":{"a":1}} passes and {"a":1,"a":2} is refused.
  std::vector<std::unordered_set<std::string>> names;
  Json::parser_callback_t check = [&names](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The outermost value starts at depth 0, so 16 nested levels pass and the 17th is refused
        // before anything is built for it.
        if (depth >= MaxDepth) {
          Refuse(fmt::format("the body nests JSON deeper than {} levels", MaxDepth));
        }
        if (event == Json::parse_event_t::object_start) {
          names.emplace_back();
        }
        break;
      case Json::parse_event_t::object_end:
        names.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!names.back().insert(parsed.get<std::string>()).second) {
          Refuse(fmt::format("the body repeats the member name \"{}\" in one object",
                             parsed.get<std::string>()));
        }
        break;
      default:
        break;
    }
    return true;
  };
  try {
    // A RequestError thrown inside the callback passes through both handlers below, which catch
    // just the library's own exceptions, so its message arrives unchanged.
    return Json::parse(body.begin(), body.end(), check);
  } catch (const Json::parse_error& e) {
    Refuse(fmt::format("the body is not valid JSON: {}", e.what()));
  } catch (const Json::out_of_range& e) {
    // Raised for a number such as 1e999, which is valid JSON but overflows a double.
    Refuse(fmt::format("the body holds a number beyond any range: {}", e.what()));
  }
}

const char* KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_float:
      return "a number with a fraction or exponent";
    case Json::value_t::null:
      return "null";
    default:
      return "an integer";
  }
}

// The parser stores non-negative integers as unsigned, so values above the signed maximum still
// count as integers there. 9223372036854775807 passes and 9223372036854775808 does not.
bool IsInteger(const Json& value) {
  return value.is_number_integer() &&
         (!value.is_number_unsigned() ||
          value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

// The test is a pointer to one of the JSON value's is_... methods, so a single function covers
// every required type. The returned reference points into the event and lives no longer than it.
const Json& Required(const Json& event, std::size_t index, const char* name,
                     bool (Json::*test)() const noexcept, const char* kind) {
  auto it = event.find(name);
  if (it == event.end()) {
    Refuse(fmt::format("event {} has no \"{}\"", index, name));
  }
  if (!((*it).*test)()) {
    Refuse(fmt::format("\"{}\" of event {} is {}, not {}", name, index, KindOf(*it), kind));
  }
  return *it;
}

// Tells a missing header from an empty one, so that the refusal names the real cause.
std::string RequiredHeader(const HeaderLookup& header, std::string_view name) {
  std::optional<std::string> value = header(name);
  if (!value) {
    Refuse(fmt::format("missing header {}", name));
  }
  if (value->empty()) {
    Refuse(fmt::format("empty header {}", name));
  }
  return *value;
}

std::string DeviceType(const HeaderLookup& header) {
  std::string type = RequiredHeader(header, "X-Device-Type");
  if (type != "android" && type != "ios") {
    Refuse(fmt::format("X-Device-Type is \"{}\", not android or ios", type));
  }
  return type;
}

}  // namespace

std::vector<CollectedEvent> ParseEventBody(std::string_view body) {
  const Json root = ParseJson(body);
  if (!root.is_object()) {
    Refuse(fmt::format("the body is {}, not an object", KindOf(root)));
  }
  auto events = root.find("events");
  if (events == root.end()) {
    Refuse("the body has no \"events\"");
  }
  // "events" is known to be present, so a size of 1 means it is the sole member.
  if (root.size() != 1) {
    Refuse("the body has members other than \"events\"");
  }
  if (!events->is_array()) {
    Refuse(fmt::format("\"events\" is {}, not an array", KindOf(*events)));
  }
  // An empty "events" array is accepted and gives an empty result.
  std::vector<CollectedEvent> collected;
  collected.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    const Json& event = (*events)[i];
    if (!event.is_object()) {
      Refuse(fmt::format("event {} is {}, not an object", i, KindOf(event)));
    }
    // Looks at every member, also those the collector does not name, since the whole object is
    // stored. It has to run before the fields are read: it guarantees that local_ts_millis fits
    // the signed type it is converted to below.
    for (const auto& [name, value] : event.items()) {
      if (value.is_structured() || value.is_number_float() || (value.is_number() && !IsInteger(value))) {
        Refuse(fmt::format("\"{}\" of event {} is {}; fields are strings, 64-bit integers, booleans or null",
                           name, i,
                           value.is_number_unsigned() ? "an integer beyond 64 bits" : KindOf(value)));
      }
    }
    CollectedEvent out;
    out.EventType = Required(event, i, "event_type", &Json::is_string, "a string").get<std::string>();
    // Called for the check alone; the value is kept as part of the whole object's text.
    Required(event, i, "value", &Json::is_string, "a string");
    out.InstallationId =
        Required(event, i, "installation_id", &Json::is_string, "a string").get<std::string>();
    out.LocalTimestampMillis =
        Required(event, i, "local_ts_millis", &Json::is_number_integer, "an integer").get<std::int64_t>();
    out.Online = Required(event, i, "online", &Json::is_boolean, "a boolean").get<bool>();
    // Written anew from the parsed value, so whitespace between members is gone while their order
    // stays as posted.
    out.Json = event.dump();
    collected.push_back(std::move(out));
  }
  return collected;
}

EventPostHeaders CheckEventPostHeaders(const HeaderLookup& header, UserAgentRule userAgent) {
  const std::string contentType = RequiredHeader(header, "Content-Type");
  // The comparison is exact: "application/json; charset=utf-8" is refused.
  if (contentType != "application/json") {
    Refuse(fmt::format("Content-Type is \"{}\", not application/json", contentType));
  }
  EventPostHeaders out;
  out.AppId = RequiredHeader(header, "X-APP-ID");
  out.DeviceType = DeviceType(header);
  out.AppVersion = RequiredHeader(header, "X-App-Version");
  const std::string key = RequiredHeader(header, "X-App-Key");
  if (key.size() != 64 ||
      !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); })) {
    Refuse("X-App-Key is not 64 letters and digits");
  }
  out.AppKey = key;
  // The other five headers have been checked by now; this rule skips just the User-Agent.
  if (userAgent == UserAgentRule::SetByBrowser) {
    return out;
  }
  const std::string agent = RequiredHeader(header, "User-Agent");
  // For app id "demo", device type "android" and version "1.2" the agent must be
  // "demo-android-1.2".
  const std::string expected = fmt::format("{}-{}-{}", out.AppId, out.DeviceType, out.AppVersion);
  if (agent != expected) {
    Refuse(fmt::format("User-Agent is \"{}\", not \"{}\"", agent, expected));
  }
  return out;
}

PingHeaders CheckPingHeaders(const HeaderLookup& header, std::string_view body) {
  // A Content-Type header is refused even when its value is empty, because its presence is what is
  // tested.
  if (!body.empty() || header("Content-Type")) {
    Refuse("a ping has no body and no Content-Type");
  }
  PingHeaders out;
  out.InstallationId = RequiredHeader(header, "X-Installation-Id");
  out.ServerAppKey = RequiredHeader(header, "X-Server-App-Key");
  out.DeviceType = DeviceType(header);
  out.AppVersion = RequiredHeader(header, "X-App-Version");
  out.SdkVersion = RequiredHeader(header, "X-Sdk-Version");
  return out;
}

}  // namespace Tools::EventCollector
