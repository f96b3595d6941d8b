/*
 * Runs a collector inside the test process and checks over real HTTP what it answers, stores and
 * logs; the store's file and the command line parser are also tested on their own. The fixture
 * binds a free loopback port, serves it from a second thread and sends requests from the test's
 * thread. Answers are checked through the client, while rows are read straight from the shared
 * in-memory store. Log lines come from the serving side and cross to the test under a mutex, and
 * since they may trail the answer, a test has to wait for them.
 */
#include "tools/event_collector/CollectorServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/support/TempDir.h"
#include "tools/event_collector/CollectorOptions.h"

using namespace Tools::EventCollector;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string AppKey = "a1B2u3O9z4W0l3L4j0W4g1R5p8U8a8H5o4K4c7S7h2U1y4B3p9K6f2J8i0J7j6W0";

// Stored rows are compared with this exact text, so key order and spacing matter. The type is
// inserted unescaped and must hold no quote or backslash.
std::string EventJson(const std::string& type, std::int64_t ts, bool online) {
  return R"({"event_type":")" + type + R"(","value":"{}","installation_id":"iid-7","local_ts_millis":)" +
         std::to_string(ts) + R"(,"online":)" + (online ? "true" : "false") + R"(,"os_version":"33"})";
}

httplib::Headers PostRequestHeaders() {
  return {{"X-APP-ID", "com.tarnhollow.sample"},
          {"X-Device-Type", "android"},
          {"X-App-Version", "1.2.3"},
          {"X-App-Key", AppKey},
          {"User-Agent", "com.tarnhollow.sample-android-1.2.3"}};
}

httplib::Headers PingRequestHeaders() {
  return {{"X-Installation-Id", "iid-7"},
          {"X-Server-App-Key", "opal_drift"},
          {"X-Device-Type", "android"},
          {"X-App-Version", "1.2.3"},
          {"X-Sdk-Version", "cpp-1.00.00"}};
}

// The collector serving on a free loopback port in this process, with its log lines kept.
class CollectorServerTest : public ::testing::Test {
 protected:
  // The order of the members matters: Port is known before the serving thread starts and before
  // Client is given it.
  CollectorServerTest()
      : Server(Store, [this](const std::string& line) { Record(line); }),
        Port(Server.Bind(0)),
        Serving([this] { Server.Listen(); }),
        Client("127.0.0.1", Port) {}
  ~CollectorServerTest() override {
    // Stop makes Listen return, without which the join would hang. Joining in the destructor's
    // body ends the thread while the members it uses still exist.
    Server.Stop();
    Serving.join();
  }

  httplib::Result PostEvents(const std::string& body,
                             const httplib::Headers& headers = PostRequestHeaders()) {
    return Client.Post("/ev", headers, body, "application/json");
  }

  // Log lines are written once the answer is out; waits (boundedly) until there are n of them.
  std::vector<std::string> LogLines(std::size_t n) {
    std::unique_lock lock(_mutex);
    // After ten seconds this gives up and the lines so far are returned, so a caller has to check
    // the size before it indexes them.
    _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _lines.size() >= n; });
    return _lines;
  }

  CollectorStore Store{":memory:"};
  CollectorServer Server;
  int Port;
  std::thread Serving;
  httplib::Client Client;

 private:
  // Runs on the serving side, so the list is changed only under the mutex that LogLines holds
  // while it looks.
  void Record(const std::string& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    _changed.notify_all();
  }
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<std::string> _lines;
};

}  // namespace

TEST_F(CollectorServerTest, StoresOneRowPerEventAndAnswersOk) {
  ASSERT_GT(Port, 0);
  const std::string first = EventJson("application_start", 1000, true);
  const std::string second = EventJson("end_level", 2000, false);
  auto res = PostEvents(R"({"events":[)" + first + "," + second + "]}");
  // The result is empty when no HTTP answer came at all; it must be checked before status or body
  // is read through it.
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "ok");

  const std::vector<StoredEvent> rows = Store.Events();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].EventType, "application_start");
  EXPECT_EQ(rows[0].InstallationId, "iid-7");
  EXPECT_EQ(rows[0].LocalTimestampMillis, 1000);
  EXPECT_TRUE(rows[0].Online);
  // The event's own text is kept exactly as sent, including os_version, which has no check of its
  // own here.
  EXPECT_EQ(rows[0].Json, first);
  EXPECT_EQ(rows[0].AppId, "com.tarnhollow.sample");
  EXPECT_EQ(rows[0].AppVersion, "1.2.3");
  // Taken from the clock on arrival, so the test can only tell that it was set.
  EXPECT_GT(rows[0].ReceivedMillis, 0);
  EXPECT_EQ(rows[1].Json, second);
  EXPECT_FALSE(rows[1].Online);
}

TEST_F(CollectorServerTest, RefusedPostsGet400WithTheReasonAndStoreNothing) {
  const std::string good = EventJson("a", 1, true);
  // The faulty event comes second and counting starts at 0, hence "event 1" in the reason. The
  // good event before it must not be stored either: a body is taken whole or not at all.
  auto badBody = PostEvents(R"({"events":[)" + good + R"(,{"event_type":"b"}]})");
  ASSERT_TRUE(badBody);
  EXPECT_EQ(badBody->status, 400);
  EXPECT_EQ(badBody->body, "event 1 has no \"value\"");

  auto headers = PostRequestHeaders();
  headers.erase("X-App-Key");
  auto badHeaders = PostEvents(R"({"events":[)" + good + "]}", headers);
  ASSERT_TRUE(badHeaders);
  EXPECT_EQ(badHeaders->status, 400);
  EXPECT_EQ(badHeaders->body, "missing header X-App-Key");
  // Covers both refusals, since each body held a valid event that could have slipped in.
  EXPECT_TRUE(Store.Events().empty());
}

TEST_F(CollectorServerTest, BodiesOverEightMebibytesGet413) {
  std::string atLimit = R"({"events":[]})";
  // Pads the 13-byte document with spaces to exactly the limit. Whitespace after JSON is allowed,
  // so it is still valid and must be accepted.
  atLimit.append(CollectorServer::MaxBodyBytes - atLimit.size(), ' ');
  auto accepted = PostEvents(atLimit);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);

  // One byte more is the smallest body over the limit, which pins the boundary itself.
  auto refused = PostEvents(atLimit + " ");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  EXPECT_TRUE(Store.Events().empty());
}

TEST_F(CollectorServerTest, StoresPingsWithTheirHeaders) {
  auto res = Client.Post("/ping", PingRequestHeaders(), "", "");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // A ping carries everything in its headers, so even a one-byte body is refused; that is why one
  // row is expected below, not two.
  auto withBody = Client.Post("/ping", PingRequestHeaders(), "x", "text/plain");
  ASSERT_TRUE(withBody);
  EXPECT_EQ(withBody->status, 400);

  const std::vector<StoredPing> pings = Store.Pings();
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(pings[0].Headers.InstallationId, "iid-7");
  EXPECT_EQ(pings[0].Headers.ServerAppKey, "opal_drift");
  EXPECT_EQ(pings[0].Headers.DeviceType, "android");
  EXPECT_EQ(pings[0].Headers.AppVersion, "1.2.3");
  EXPECT_EQ(pings[0].Headers.SdkVersion, "cpp-1.00.00");
}

TEST_F(CollectorServerTest, StatsCountEventsByTypeAndPings) {
  ASSERT_TRUE(PostEvents(R"({"events":[)" + EventJson("start_level", 1, true) + "," +
                         EventJson("end_level", 2, true) + "]}"));
  ASSERT_TRUE(PostEvents(R"({"events":[)" + EventJson("end_level", 3, false) + "]}"));
  ASSERT_TRUE(Client.Post("/ping", PingRequestHeaders(), "", ""));
  auto res = Client.Get("/stats");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // end_level comes once in each post and adds up to 2. The types are in alphabetical order, not
  // in the order they arrived, so the whole body can be compared as text.
  EXPECT_EQ(res->body, R"({"events":3,"pings":1,"event_types":{"end_level":2,"start_level":1}})");
}

TEST_F(CollectorServerTest, WritesOneLogLinePerRequest) {
  // A line is written after its answer: wait for each before the next request, so the order is fixed.
  ASSERT_TRUE(PostEvents(R"({"events":[)" + EventJson("a", 1, true) + "]}"));
  // Called only to wait; the returned lines are not needed until the last request.
  LogLines(1);
  ASSERT_TRUE(PostEvents("{"));
  LogLines(2);
  ASSERT_TRUE(Client.Post("/ping", PingRequestHeaders(), "", ""));
  LogLines(3);
  ASSERT_TRUE(Client.Get("/stats"));
  LogLines(4);
  ASSERT_TRUE(Client.Get("/nothing"));
  const std::vector<std::string> lines = LogLines(5);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_THAT(lines[0], StartsWith("POST /ev 200"));
  EXPECT_THAT(lines[0], HasSubstr("1 events stored"));
  EXPECT_THAT(lines[1], StartsWith("POST /ev 400"));
  EXPECT_THAT(lines[1], HasSubstr("the body is not valid JSON"));
  EXPECT_THAT(lines[2], StartsWith("POST /ping 200"));
  EXPECT_THAT(lines[3], StartsWith("GET /stats 200"));
  EXPECT_THAT(lines[4], StartsWith("GET /nothing 404"));
}

TEST(CollectorStore, KeepsRowsInItsFileAcrossOpenings) {
  TestSupport::TempDir dir;
  const std::string path = (dir / "collector.db").string();
  {
    // The inner scope closes this store before the next one opens the same path, so the rows found
    // later can only have come from the file.
    CollectorStore store(path);
    // The caller passes the arrival time, here 77, so it can be checked exactly after reopening.
    store.AddEvents({{"a", "iid", 5, true, R"({"event_type":"a"})"}}, {"app", "2.0", "ios", ""}, 77);
    store.AddPing({"iid", "key", "ios", "2.0", "cpp-1.00.00"}, 78);
  }
  CollectorStore reopened(path);
  const CollectorStats stats = reopened.Stats();
  EXPECT_EQ(stats.Events, 1);
  EXPECT_EQ(stats.Pings, 1);
  ASSERT_EQ(reopened.Events().size(), 1u);
  EXPECT_EQ(reopened.Events()[0].ReceivedMillis, 77);
  EXPECT_EQ(reopened.Events()[0].Json, R"({"event_type":"a"})");
}

TEST(CollectorOptions, ParsesPortAndDatabaseAndRefusesBadFlags) {
  // Takes the arguments by value because it puts the program's name in front, where argv has it.
  // Output and error text go to separate streams, so a test can tell which one was written.
  auto parse = [](std::vector<const char*> args, CollectorOptions& options, std::string& out,
                  std::string& err) {
    args.insert(args.begin(), "event_collector");
    std::ostringstream o, e;
    auto status = ParseCollectorOptions(static_cast<int>(args.size()), args.data(), options, o, e);
    out = o.str();
    err = e.str();
    return status;
  };
  CollectorOptions options;
  std::string out, err;
  // No value means the program should go on; a number is the exit status to stop with, 0 after
  // --help and 2 after a bad flag. This call also tries both spellings, a separate value and one
  // after an equals sign.
  EXPECT_EQ(parse({"--port", "9000", "--db=x.db"}, options, out, err), std::nullopt);
  EXPECT_EQ(options.Port, 9000);
  EXPECT_EQ(options.Database, "x.db");
  EXPECT_EQ(parse({"--help"}, options, out, err), 0);
  EXPECT_THAT(out, HasSubstr("usage: event_collector [--port PORT] [--db FILE]"));
  const std::pair<std::vector<const char*>, const char*> bad[] = {
      {{"--verbose"}, "unknown option --verbose"},
      {{"--port"}, "--port needs a value"},
      {{"--port", "http"}, "--port takes a number from 0 to 65535, not http"},
      {{"--port=65536"}, "not 65536"},
      {{"--db="}, "--db needs a file name"},
  };
  // 65536 is one above the highest port, so it checks the edge of the range, while http checks a
  // value that is no number.
  for (const auto& [args, message] : bad) {
    EXPECT_EQ(parse(args, options, out, err), 2) << message;
    EXPECT_THAT(err, HasSubstr(message));
    EXPECT_THAT(err, HasSubstr("usage:"));
  }
}

TEST_F(CollectorServerTest, StatsSinceATimeCountOnlyWhatArrivedFromThen) {
  // Written straight to the store so that the arrival times are fixed at 1000 and 2000; events
  // sent over HTTP would get the current time.
  Store.AddEvents({{"old", "iid", 1, true, "{}"}}, {"app", "1", "ios", ""}, 1000);
  Store.AddPing({"iid", "key", "ios", "1", "cpp-1.00.00"}, 1000);
  Store.AddEvents({{"new", "iid", 2, true, "{}"}}, {"app", "1", "ios", ""}, 2000);
  // The bound is inclusive: 2000 still counts the event that arrived at 2000, and 2001 counts
  // nothing. The events' own timestamps are 1 and 2, so filtering by those would give 0 events for
  // 2000 and fail.
  const std::pair<const char*, const char*> cases[] = {
      {"/stats?since=0", R"({"events":2,"pings":1,"event_types":{"new":1,"old":1}})"},
      {"/stats?since=2000", R"({"events":1,"pings":0,"event_types":{"new":1}})"},
      {"/stats?since=2001", R"({"events":0,"pings":0,"event_types":{}})"},
  };
  for (const auto& [path, body] : cases) {
    auto res = Client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->body, body) << path;
  }
  // A value that is no number is refused and repeated in the reason, not taken as 0, which would
  // count everything.
  auto bad = Client.Get("/stats?since=yesterday");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(bad->body, "since takes milliseconds since the epoch, not yesterday");
}
