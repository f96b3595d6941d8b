/*
 * Tests the parser of posted event bodies and the header checks for event posts and pings. Small
 * helpers build valid input, and most refusals come from changing one piece of it, so a failure
 * points to one rule. Lookup turns a plain map into the callback the header checks take, so no
 * HTTP server is needed. Refusals are matched by a substring of the RequestError text, which makes
 * that wording part of the tested behaviour.
 */
#include "tools/event_collector/EventBody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/support/FailureOf.h"

using namespace Tools::EventCollector;
using ::testing::HasSubstr;

namespace {

// `extra` lands just before the closing brace, so it must be empty or start with a comma:
// `,"x":1.5` gives `..."online":true,"x":1.5}`. The member "value" is a string that holds escaped
// JSON, not a nested object.
std::string Event(const std::string& extra = "") {
  return R"({"event_type":"end_level","value":"{\"level\":3}","installation_id":"id-1","local_ts_millis":1734567890123,"online":true)" +
         extra + "}";
}

// Exactly 64 characters, the one accepted length; the refusal cases below use 63 letters, and 63
// letters plus a dash.
const std::string AppKey(64, 'k');

// The map is moved into the lambda, so the returned lookup owns its headers and can outlive the
// argument. Names match by exact case here. An absent header gives nullopt and an empty one gives
// "", which lets the checks tell "missing header" from "empty header".
HeaderLookup Lookup(std::map<std::string, std::string> headers) {
  return [headers = std::move(headers)](std::string_view name) -> std::optional<std::string> {
    auto it = headers.find(std::string(name));
    // Spelling out the optional gives both branches a common type; nullopt and a string have none.
    return it == headers.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

// User-Agent has to equal the app id, device type and app version joined by dashes. The case that
// changes X-Device-Type to "windows" breaks that match too, yet expects the device type's own
// message, so User-Agent has to be compared later.
std::map<std::string, std::string> PostHeaders() {
  return {{"Content-Type", "application/json"},
          {"X-APP-ID", "a.b.c"},
          {"X-Device-Type", "android"},
          {"X-App-Version", "1.4"},
          {"X-App-Key", AppKey},
          {"User-Agent", "a.b.c-android-1.4"}};
}

// Leaves out Content-Type on purpose, because a ping that carries one is refused.
std::map<std::string, std::string> PingHeaderMap() {
  return {{"X-Installation-Id", "id-1"},
          {"X-Server-App-Key", "opal_drift"},
          {"X-Device-Type", "ios"},
          {"X-App-Version", "1.4"},
          {"X-Sdk-Version", "cpp-1.00.00"}};
}

}  // namespace

TEST(EventBody, KeepsEachEventWholeWithItsMembersInPostedOrder) {
  // Reverses the member order of Event() and adds a null, an empty value, a negative time and
  // escapes, to show that none of these is refused or rearranged.
  const std::string second =
      R"({"online":false,"local_ts_millis":-5,"installation_id":"id-2","value":"","event_type":"a","configs":null,"name":"caf\u00e9 \"q\"\n"})";
  const std::vector<CollectedEvent> events = ParseEventBody(R"({"events":[)" + Event() + "," + second + "]}");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].EventType, "end_level");
  EXPECT_EQ(events[0].InstallationId, "id-1");
  EXPECT_EQ(events[0].LocalTimestampMillis, 1734567890123);
  EXPECT_TRUE(events[0].Online);
  // Event() has no spaces between tokens and no escape that would be rewritten, so here the kept
  // JSON equals the input byte for byte.
  EXPECT_EQ(events[0].Json, Event());
  EXPECT_EQ(events[1].LocalTimestampMillis, -5);
  EXPECT_FALSE(events[1].Online);
  EXPECT_EQ(
      events[1].Json,
      R"({"online":false,"local_ts_millis":-5,"installation_id":"id-2","value":"","event_type":"a","configs":null,"name":"café \"q\"\n"})");
  // An empty batch is valid and gives no events, and whitespace around tokens is accepted.
  EXPECT_TRUE(ParseEventBody(R"( {"events" : [ ]} )").empty());
}

TEST(EventBody, RefusesMalformedBodiesSayingWhy) {
  // Each pair is a body and a part of the expected message. Some values sit just past a limit:
  // \xC3\x28 is broken UTF-8, 18446744073709551615 fits an unsigned but not a signed 64-bit
  // integer, and -30e3333 overflows a double. The 70000 unclosed brackets must report the depth
  // rather than invalid JSON, so the depth limit has to act before the parser reaches the end of
  // the input.
  const std::pair<std::string, const char*> cases[] = {
      {"", "the body is not valid JSON"},
      {R"({"events":[)", "the body is not valid JSON"},
      {"{\"events\":[\"\xC3\x28\"]}", "the body is not valid JSON"},
      {"[]", "the body is an array, not an object"},
      {"{}", "the body has no \"events\""},
      {R"({"events":[],"more":1})", "members other than \"events\""},
      {R"({"events":{}})", "\"events\" is an object, not an array"},
      {R"({"events":[1]})", "event 0 is an integer, not an object"},
      {R"({"events":[)" + Event() +
           R"(,{"value":"","installation_id":"i","local_ts_millis":1,"online":true}]})",
       "event 1 has no \"event_type\""},
      {R"({"events":[{"event_type":7}]})", "\"event_type\" of event 0 is an integer, not a string"},
      {R"({"events":[{"event_type":"a","installation_id":"i","local_ts_millis":1,"online":true}]})",
       "event 0 has no \"value\""},
      {R"({"events":[{"event_type":"a","value":"","installation_id":"i","local_ts_millis":"1","online":true}]})",
       "\"local_ts_millis\" of event 0 is a string, not an integer"},
      {R"({"events":[{"event_type":"a","value":"","installation_id":"i","local_ts_millis":1,"online":1}]})",
       "\"online\" of event 0 is an integer, not a boolean"},
      {R"({"events":[)" + Event(R"(,"x":1.5)") + "]}",
       "\"x\" of event 0 is a number with a fraction or exponent"},
      {R"({"events":[)" + Event(R"(,"x":{"y":1})") + "]}", "\"x\" of event 0 is an object; fields are"},
      {R"({"events":[)" + Event(R"(,"x":[])") + "]}", "\"x\" of event 0 is an array"},
      {R"({"events":[)" + Event(R"(,"x":18446744073709551615)") + "]}", "an integer beyond 64 bits"},
      {R"({"events":[)" + Event(R"(,"online":false)") + "]}", "repeats the member name \"online\""},
      {R"({"events":[)" + Event(R"(,"x":-30e3333)") + "]}", "the body holds a number beyond any range"},
      {std::string(100000, '[') + std::string(100000, ']'), "nests JSON deeper than 16 levels"},
      {std::string(70000, '['), "nests JSON deeper than 16 levels"},
      {R"({"events":[)" + Event(",\"x\":" + std::string(70000, '[') + std::string(70000, ']')) + "]}",
       "nests JSON deeper than 16 levels"},
  };
  for (const auto& c : cases) {
    // The body printed on failure is cut to 120 characters, since the longest one has 200000.
    EXPECT_THAT(TestSupport::FailureOf<RequestError>([&] { ParseEventBody(c.first); }), HasSubstr(c.second))
        << c.first.substr(0, 120);
  }
}

TEST(EventBody, ChecksTheSixHeadersOfAnEventPost) {
  const EventPostHeaders ok = CheckEventPostHeaders(Lookup(PostHeaders()));
  EXPECT_EQ(ok.AppId, "a.b.c");
  EXPECT_EQ(ok.AppVersion, "1.4");
  EXPECT_EQ(ok.DeviceType, "android");
  // The first pair names a header and its new value, where nullopt removes the header. The key
  // ending in a dash has the right length, so it can fail only on its characters.
  const std::pair<std::pair<std::string, std::optional<std::string>>, const char*> cases[] = {
      {{"Content-Type", std::nullopt}, "missing header Content-Type"},
      {{"Content-Type", "text/plain"}, "Content-Type is \"text/plain\", not application/json"},
      {{"X-APP-ID", ""}, "empty header X-APP-ID"},
      {{"X-Device-Type", "windows"}, "X-Device-Type is \"windows\", not android or ios"},
      {{"X-App-Version", std::nullopt}, "missing header X-App-Version"},
      {{"X-App-Key", std::string(63, 'k')}, "X-App-Key is not 64 letters and digits"},
      {{"X-App-Key", std::string(63, 'k') + "-"}, "X-App-Key is not 64 letters and digits"},
      {{"User-Agent", "curl/8.0"}, "User-Agent is \"curl/8.0\", not \"a.b.c-android-1.4\""},
  };
  for (const auto& [change, message] : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    auto headers = PostHeaders();
    if (change.second) {
      headers[change.first] = *change.second;
    } else {
      headers.erase(change.first);
    }
    EXPECT_THAT(TestSupport::FailureOf<RequestError>([&] { CheckEventPostHeaders(Lookup(headers)); }),
                HasSubstr(message))
        << change.first;
  }
}

TEST(EventBody, ChecksAPingsHeadersAndThatItHasNoBody) {
  const PingHeaders ok = CheckPingHeaders(Lookup(PingHeaderMap()), "");
  EXPECT_EQ(ok.InstallationId, "id-1");
  EXPECT_EQ(ok.ServerAppKey, "opal_drift");
  EXPECT_EQ(ok.DeviceType, "ios");
  EXPECT_EQ(ok.SdkVersion, "cpp-1.00.00");
  EXPECT_THAT(TestSupport::FailureOf<RequestError>([&] { CheckPingHeaders(Lookup(PingHeaderMap()), "x"); }),
              HasSubstr("no body"));
  // Refused even though the body is empty: the header alone is enough.
  auto typed = PingHeaderMap();
  typed["Content-Type"] = "application/x-www-form-urlencoded";
  EXPECT_THAT(TestSupport::FailureOf<RequestError>([&] { CheckPingHeaders(Lookup(typed), ""); }),
              HasSubstr("no Content-Type"));
  auto missing = PingHeaderMap();
  missing.erase("X-Sdk-Version");
  EXPECT_THAT(TestSupport::FailureOf<RequestError>([&] { CheckPingHeaders(Lookup(missing), ""); }),
              HasSubstr("missing header X-Sdk-Version"));
}
