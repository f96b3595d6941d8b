// The collector's dashboard API, its identity, run tags and what it allows pages in a browser (CORS),
// over HTTP against a collector in this process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "tools/event_collector/CollectorServer.h"

using namespace Tools::EventCollector;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

namespace {

// Shared by the posting helper and the session test, which expects no more than the first four and
// last four characters in an answer.
const std::string AppKey = "ApiAppKey0000000000000000000000000000000000000000000000000000000";

// The User-Agent is made of the app id, device type and version given above it. A post without an
// Origin is refused when its User-Agent does not fit, so these values must change together.
httplib::Headers PostHeaders() {
  return {{"X-APP-ID", "api"},
          {"X-Device-Type", "ios"},
          {"X-App-Version", "2"},
          {"X-App-Key", AppKey},
          {"User-Agent", "api-ios-2"}};
}

// A ping has no body in these tests: the installation is named in a header, where an event carries
// it in its JSON.
httplib::Headers PingRequestHeaders(const std::string& iid) {
  return {{"X-Installation-Id", iid},
          {"X-Server-App-Key", "lantern_bay"},
          {"X-Device-Type", "ios"},
          {"X-App-Version", "2"},
          {"X-Sdk-Version", "cpp-1.00.00"}};
}

// An event as the kits send it: the payload is JSON text inside the "value" string.
Json Event(const std::string& type, const Json& payload, const std::string& iid) {
  // The local timestamp is the same for every event built here, so the order the tests expect
  // cannot come from the client's clock.
  return Json{{"event_type", type},
              {"value", payload.dump()},
              {"installation_id", iid},
              {"local_ts_millis", 1},
              {"online", true}};
}

Json EndLevel(int level, bool win, double time, const std::string& iid = "iid-a") {
  return Event("end_level", {{"app_key", "k"}, {"levelId", level}, {"win", win}, {"level_time", time}}, iid);
}

Json StartLevel(int level, const std::string& iid = "iid-a") {
  return Event("start_level", {{"app_key", "k"}, {"levelId", level}}, iid);
}

// Runs a real server on a thread of its own. The members are initialised in declaration order and
// that order matters: the server needs the store, binding port 0 lets the system pick a free port,
// the thread may listen only once the port is bound, and the client needs the port number.
class CollectorApiTest : public ::testing::Test {
 protected:
  CollectorApiTest()
      : Server(Store, [](const std::string&) {}),
        Port(Server.Bind(0)),
        Serving([this] { Server.Listen(); }),
        Client("127.0.0.1", Port) {}
  ~CollectorApiTest() override {
    // Stop lets Listen return, so the join can finish. Without the join, destroying a thread that
    // is still joinable would end the whole test program.
    Server.Stop();
    Serving.join();
  }

  // A failed ASSERT here returns from this helper alone; the calling test is marked as failed but
  // goes on.
  void Post(const std::vector<Json>& events, const std::string& path = "/ev") {
    Json body = Json::object();
    body["events"] = events;
    const auto res = Client.Post(path, PostHeaders(), body.dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
  }

  Json Get(const std::string& path) {
    const auto res = Client.Get(path);
    if (!res || res->status != 200) {
      // ASSERT macros need a function that returns void, so this one records the failure and
      // returns a null JSON value.
      ADD_FAILURE() << path << ": " << (res ? res->body : "no answer");
      return nullptr;
    }
    return Json::parse(res->body);
  }

  // Three plays of level 1 (two won), two of level 2, level 3 started only; pings from two installations.
  void PostPlaytest() {
    // These six events and the seven from iid-b below give the totals the tests expect: 13 events,
    // of which seven are start_level, five end_level and one application_start.
    Post({StartLevel(1), EndLevel(1, true, 10), StartLevel(1), EndLevel(1, false, 30), StartLevel(1),
          EndLevel(1, true, 20)});
    // Level 2 is started three times but ended twice, which lets the funnel test tell starts from
    // plays.
    Post({StartLevel(2, "iid-b"), EndLevel(2, false, 5, "iid-b"), StartLevel(2, "iid-b"),
          EndLevel(2, true, 7, "iid-b"), StartLevel(2, "iid-b"), StartLevel(3, "iid-b"),
          Event("application_start", {{"app_key", "k"}}, "iid-b")});
    for (const char* iid : {"iid-a", "iid-b", "iid-b"}) {
      ASSERT_EQ(Client.Post("/ping", PingRequestHeaders(iid), "", "")->status, 200);
    }
  }

  // A new fixture is built for each test, so every test begins with an empty store and can expect
  // exact counts.
  CollectorStore Store{":memory:"};
  CollectorServer Server;
  int Port;
  std::thread Serving;
  httplib::Client Client;
};

}  // namespace

TEST_F(CollectorApiTest, NamesItselfForScriptsThatLookBeforeTheyTrust) {
  // ordered_json compares objects in the order of their keys, so the key order of the answer is
  // checked too.
  EXPECT_EQ(Get("/api/identity"), Json::parse(R"({"product":"tarn-event-collector","api":1})"));
}

TEST_F(CollectorApiTest, TheFunnelCountsPlaysWinsAndTheMedianLevelTimePerLevel) {
  PostPlaytest();
  const Json funnel = Get("/api/funnel");
  // The total counts levels, not events: levels 1, 2 and 3.
  EXPECT_EQ(funnel["total"], 3);
  ASSERT_EQ(funnel["levels"].size(), 3u);
  const Json& one = funnel["levels"][0];
  EXPECT_EQ(one["level_id"], 1);
  EXPECT_EQ(one["starts"], 3);
  EXPECT_EQ(one["plays"], 3);
  EXPECT_EQ(one["wins"], 2);
  EXPECT_DOUBLE_EQ(one["win_rate"].get<double>(), 2.0 / 3.0);
  // The times 10, 30 and 20 sort to 10, 20, 30, so the middle one is 20. Lost plays count as well
  // as won ones.
  EXPECT_DOUBLE_EQ(one["median_level_time"].get<double>(), 20.0);
  // An even number of plays: the mean of the middle two.
  EXPECT_DOUBLE_EQ(funnel["levels"][1]["median_level_time"].get<double>(), 6.0);
  EXPECT_EQ(funnel["levels"][1]["starts"], 3);
  const Json& three = funnel["levels"][2];
  EXPECT_EQ(three["plays"], 0);
  // With no finished play there is nothing to divide by, so the rate is null and not 0, which
  // would read as a level nobody wins.
  EXPECT_TRUE(three["win_rate"].is_null());
  // Levels are listed by ascending id, so skipping one leaves level 2 first.
  EXPECT_EQ(Get("/api/funnel?limit=1&offset=1")["levels"][0]["level_id"], 2);
}

TEST_F(CollectorApiTest, SessionsSummaryAndTimelineAgreeWithTheRows) {
  PostPlaytest();
  const Json sessions = Get("/api/sessions");
  EXPECT_EQ(sessions["total"], 2);
  // Keyed by installation so that the checks do not depend on the order in which the sessions are
  // listed.
  Json byId;
  for (const Json& session : sessions["sessions"]) {
    byId[session["installation_id"].get<std::string>()] = session;
  }
  EXPECT_EQ(byId["iid-a"]["events"], 6);
  EXPECT_EQ(byId["iid-a"]["pings"], 1);
  EXPECT_EQ(byId["iid-b"]["events"], 7);
  EXPECT_EQ(byId["iid-b"]["pings"], 2);
  EXPECT_EQ(byId["iid-b"]["server_app_keys"], "lantern_bay");
  // Told apart by their ends; no answer shows a whole key.
  EXPECT_EQ(byId["iid-b"]["app_keys"], AppKey.substr(0, 4) + "…" + AppKey.substr(AppKey.size() - 4));
  EXPECT_EQ(sessions.dump().find(AppKey), std::string::npos);
  // Both rows may arrive within the same millisecond, so equality has to pass.
  EXPECT_LE(byId["iid-b"]["first_seen_millis"], byId["iid-b"]["last_seen_millis"]);

  const Json summary = Get("/api/summary");
  EXPECT_EQ(summary, Json::parse(R"({"events":13,"pings":3,"installations":2,
      "event_types":{"application_start":1,"end_level":5,"start_level":7}})"));
  EXPECT_EQ(Get("/api/summary?installation=iid-a")["events"], 6);
  EXPECT_EQ(Get("/api/summary?type=end_level")["events"], 5);

  const Json timeline = Get("/api/timeline?bucket=60&buckets=5");
  ASSERT_EQ(timeline["labels"].size(), 5u);
  // The run may cross a bucket boundary, so the spread over the five buckets is not fixed. The sum
  // over all types and buckets is: it must be the 13 posted events.
  int charted = 0;
  for (const auto& [type, counts] : timeline["series"].items()) {
    for (const Json& count : counts) {
      charted += count.get<int>();
    }
  }
  EXPECT_EQ(charted, 13);
}

// iid-a ended level 1 with times 10, 30 and 20. Newest first, the first page of two holds 20 and
// 30, and the second holds 10.
TEST_F(CollectorApiTest, LatestEventsFilterByTypeAndInstallationAndPageBackwards) {
  PostPlaytest();
  const Json page = Get("/api/events?type=end_level&installation=iid-a&limit=2");
  ASSERT_EQ(page["events"].size(), 2u);
  // The event's value is itself JSON text inside a string, so it needs a second parse.
  const Json latest = Json::parse(page["events"][0]["event"]["value"].get<std::string>());
  EXPECT_EQ(latest["level_time"], 20.0);
  EXPECT_EQ(latest["win"], true);
  ASSERT_TRUE(page["next_before"].is_number());
  // next_before is the cursor for older rows: passing it as before continues after the last row of
  // this page without repeating it. Null, as checked below, means there are no more.
  const Json rest = Get("/api/events?type=end_level&installation=iid-a&limit=2&before=" +
                        std::to_string(page["next_before"].get<int>()));
  ASSERT_EQ(rest["events"].size(), 1u);
  EXPECT_TRUE(rest["next_before"].is_null());
  EXPECT_GT(page["events"][1]["id"], rest["events"][0]["id"]);
  // A limit far above the number of rows is accepted and returns the 13 there are, whereas a limit
  // that is not a number is refused.
  EXPECT_EQ(Get("/api/events?limit=100000")["events"].size(), 13u);
  const auto bad = Client.Get("/api/events?limit=many");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_THAT(bad->body, HasSubstr("limit takes a whole number"));
}

TEST_F(CollectorApiTest, ExportsAsCsvAndJsonInPages) {
  PostPlaytest();
  const auto csv = Client.Get("/api/export.csv?type=start_level&limit=5");
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv");
  const std::string& text = csv->body;
  // Five of the seven start_level rows plus the header line. Counting line breaks counts rows
  // because the exported events contain no raw line break.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  EXPECT_THAT(text, ::testing::StartsWith("id,received_millis,event_type,installation_id,"));
  // The event's JSON has quotes and commas: one quoted field with its quotes doubled.
  EXPECT_THAT(text, HasSubstr(R"(,"{""event_type"":""start_level"",""value"":)"));
  // The cursor travels in a header, which keeps the CSV body to plain rows. It is good for the
  // JSON export too, which returns the remaining two of the seven.
  const std::string next = csv->get_header_value("X-Next-After");
  ASSERT_FALSE(next.empty());
  const Json rest = Get("/api/export.json?type=start_level&after=" + next);
  EXPECT_EQ(rest["events"].size(), 2u);
  EXPECT_TRUE(rest["next_after"].is_null());
}

// Posts one event under run-1, two under run-2 and one without a tag, so a filter that ignored the
// tag or let untagged rows through would give a different count.
TEST_F(CollectorApiTest, CountsTheRowsOfOneRunByItsTag) {
  Post({StartLevel(1)}, "/ev?run=run-1");
  Post({StartLevel(1), StartLevel(2)}, "/ev?run=run-2");
  Post({StartLevel(1)});
  ASSERT_EQ(Client.Post("/ping?run=run-2", PingRequestHeaders("iid-a"), "", "")->status, 200);
  EXPECT_EQ(Get("/stats?run=run-2"),
            Json::parse(R"({"events":2,"pings":1,"event_types":{"start_level":2}})"));
  EXPECT_EQ(Get("/stats?run=run-1")["events"], 1);
  EXPECT_EQ(Get("/api/summary?run=run-2")["events"], 2);
  // The tag decodes to "a b"; a tag with a space is refused even though the event list is empty.
  const auto bad = Client.Post("/ev?run=a%20b", PostHeaders(), R"({"events":[]})", "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  // Without a run filter the store counts tagged and untagged rows together: 1 + 2 + 1 = 4.
  EXPECT_EQ(Store.Stats().Events, 4);
}

// The origin is judged as a whole: plain http on a loopback host passes with or without a port,
// while https, a trailing path, the "null" origin and a foreign host that merely begins with a
// loopback address do not.
TEST_F(CollectorApiTest, AnswersThePreflightOfLoopbackPagesOnly) {
  const struct {
    const char* Origin;
    bool Allowed;
  } cases[] = {
      {"http://127.0.0.1:5173", true},
      {"http://localhost:8080", true},
      {"http://localhost", true},
      {"http://example.com", false},
      {"http://127.0.0.1.example.com", false},
      {"https://localhost:8080", false},
      {"null", false},
      {"http://localhost:8080/x", false},
  };
  for (const auto& c : cases) {
    const auto res = Client.Options("/ev", {{"Origin", c.Origin},
                                            {"Access-Control-Request-Method", "POST"},
                                            {"Access-Control-Request-Headers",
                                             "content-type,x-app-id,x-device-type,x-app-version,x-app-key"}});
    ASSERT_TRUE(res) << c.Origin;
    if (!c.Allowed) {
      EXPECT_EQ(res->status, 403) << c.Origin;
      // A browser takes the missing header as a refusal, so it must be absent here and not just
      // paired with an error status.
      EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin")) << c.Origin;
      continue;
    }
    EXPECT_EQ(res->status, 204) << c.Origin;
    // The answer repeats the caller's own origin instead of a wildcard.
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.Origin);
    EXPECT_THAT(res->get_header_value("Access-Control-Allow-Methods"), HasSubstr("POST"));
    const std::string allowed = res->get_header_value("Access-Control-Allow-Headers");
    for (const char* header : {"Content-Type", "X-APP-ID", "X-Device-Type", "X-App-Version", "X-App-Key",
                               "User-Agent", "X-Installation-Id", "X-Server-App-Key", "X-Sdk-Version"}) {
      // HasSubstr is case-sensitive, so the server must list the names in this spelling, although
      // HTTP itself ignores case in header names.
      EXPECT_THAT(allowed, HasSubstr(header)) << c.Origin;
    }
  }
}

TEST_F(CollectorApiTest, StoresACrossOriginPostWithTheBrowsersUserAgentAndRefusesForeignPages) {
  httplib::Headers fromPage = PostHeaders();
  // The headers are a multimap, so emplace alone would add a second User-Agent beside the first.
  // The same goes for Origin below.
  fromPage.erase("User-Agent");
  fromPage.emplace("User-Agent", "Mozilla/5.0 (X11; Linux x86_64) Chrome/120");
  fromPage.emplace("Origin", "http://127.0.0.1:8000");
  Json events = Json::object();
  events["events"] = std::vector<Json>{StartLevel(4)};
  const std::string body = events.dump();
  const auto stored = Client.Post("/ev", fromPage, body, "application/json");
  ASSERT_TRUE(stored);
  // A browser sends its own User-Agent, so a post from an allowed page is stored although that
  // header does not match the app's other headers.
  EXPECT_EQ(stored->status, 200) << stored->body;
  EXPECT_EQ(stored->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8000");

  fromPage.erase("Origin");
  fromPage.emplace("Origin", "http://example.com");
  const auto refused = Client.Post("/ev", fromPage, body, "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_THAT(refused->body, HasSubstr("the origin http://example.com may not use this collector"));
  // Without an origin it is a kit's post, and a kit's User-Agent is checked.
  fromPage.erase("Origin");
  EXPECT_EQ(Client.Post("/ev", fromPage, body, "application/json")->status, 400);
  // Of the three posts just the first was stored; the 403 and the 400 left no row behind.
  EXPECT_EQ(Store.Stats().Events, 1);
}
