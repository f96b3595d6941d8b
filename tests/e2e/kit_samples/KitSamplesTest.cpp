// Runs the kit samples headless against a loopback server and checks what they print, store and post.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tools/event_collector/CollectorServer.h"
#include "tools/event_collector/CollectorStore.h"

namespace {

// Each sample sits in a directory of its own name, so event_kit_sample is found at
// event_kit_sample/event_kit_sample under the samples directory.
std::string Executable(const std::string& name) {
  return std::string(TH_SAMPLES_DIR) + "/" + name + "/" + name;
}

// Every test gets a new data directory and a new server; runs within one test share both, which
// the tests with two runs build on.
class KitSamplesTest : public ::testing::Test {
 protected:
  // The test's flags follow the fixture's own settings, so a test can give EventsUrlDev again and
  // replace the server's address.
  std::string EventSample(const std::string& flags) {
    return Executable("event_kit_sample") + " --headless --data-dir " + DataDir.Path().string() +
           " --set EventsUrlDev=" + Server.Url("/ev") + " --set SessionUrlDev=" + Server.Url("/ping") + " " +
           flags;
  }
  // Flattens the batches: the events of the first post come first, each in its place within the
  // post, so the tests can check the order by index whatever the batch sizes.
  std::vector<nlohmann::json> PostedEvents() const {
    std::vector<nlohmann::json> events;
    for (const auto& post : Server.Received("/ev")) {
      const nlohmann::json body = nlohmann::json::parse(post.Body);
      for (const auto& event : body.at("events")) {
        events.push_back(event);
      }
    }
    return events;
  }

  TestSupport::TempDir DataDir;
  TestSupport::LoopbackServer Server;
};

// The configs field travels as a string holding JSON, not as a nested array, so it is compared
// character for character: the order of the entries and the spacing count.
const std::string SampleConfigs =
    R"([{"key":"store_distribution","value":"google"},{"key":"mobile_services","value":"google"},)"
    R"({"key":"demoKey1","value":"demoValue1"},{"key":"demoKey2","value":"demoValue2"}])";

TEST_F(KitSamplesTest, APurchaseAndTheAdvertisingIdArePostedWithTheConfigs) {
  const TestSupport::ProgramRun run = TestSupport::RunProgram(EventSample("--iap --seconds 3"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  const auto events = PostedEvents();
  // Two, although only the purchase was asked for: the sample sends its advertising id by itself,
  // and first. The ASSERT also guards the indexes below.
  ASSERT_EQ(events.size(), 2u) << run.Output;
  EXPECT_EQ(events[0].at("event_type"), "advertising_id");
  EXPECT_EQ(events[1].at("event_type"), "inapp_purchased");
  EXPECT_EQ(events[1].at("value"), "test_in_app_purchased");
  for (const auto& event : events) {
    EXPECT_EQ(event.at("configs"), SampleConfigs);
    EXPECT_EQ(event.at("online"), true);
    // The version is a string in the post; a number 33 would not compare equal.
    EXPECT_EQ(event.at("os_version"), "33");
  }
  const auto post = Server.Received("/ev").at(0);
  EXPECT_EQ(post.Header("X-APP-ID"), "com.tarnhollow.event_kit_sample");
  EXPECT_EQ(post.Header("User-Agent"), "com.tarnhollow.event_kit_sample-android-1.0.0");
  // Only the length is checked here; the text itself is used below to search the output.
  EXPECT_EQ(post.Header("X-App-Key").size(), 64u);
  EXPECT_NE(run.Output.find("Game Event Sender URL: " + Server.Url("/ev")), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find(post.Header("X-App-Key")), std::string::npos) << "a key reached the log";
  EXPECT_EQ(Engine::Files::ReadAll(DataDir / "game_event_iid.dat").size(), 60u);
}

TEST_F(KitSamplesTest, TheLogShowsHowEachSendEnded) {
  // A port where nothing should be listening, so the connection fails at once instead of waiting
  // for a time-out.
  const std::string refused = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ev";
  struct Case {
    std::string Flags;
    // Each part must appear somewhere in the output; their order is not checked.
    std::vector<std::string> Says;
  };
  // Both cases run in the same data directory. The second expects exactly 2 events, so the first
  // must leave none in the storage: stored events would be sent along with the new ones.
  const Case cases[] = {
      {"--iap --seconds 3", {"Sent 2 events: the server took them"}},
      {"--set EventsUrlDev=" + refused + " --iap --seconds 3",
       {"Sending 2 events failed: ", "The event post to " + refused + " failed: "}},
  };
  for (const Case& c : cases) {
    const TestSupport::ProgramRun run = TestSupport::RunProgram(EventSample(c.Flags));
    EXPECT_EQ(run.Status, 0) << run.Output;
    for (const std::string& part : c.Says) {
      EXPECT_NE(run.Output.find(part), std::string::npos) << part << "\n" << run.Output;
    }
  }
}

TEST_F(KitSamplesTest, TheLocalCollectorStoresThePurchaseAndTheAdvertisingId) {
  using namespace Tools::EventCollector;
  CollectorStore store(":memory:");
  CollectorServer collector(store, [](const std::string&) {});
  // Port 0 lets the system pick a free one, and Bind returns the real number, which the URL below
  // needs.
  const int port = collector.Bind(0);
  ASSERT_GT(port, 0);
  // Listen holds its thread until Stop, while this thread waits for the sample to finish. Binding
  // first means the port is already taken when the sample starts.
  std::thread serving([&collector] { collector.Listen(); });
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  // Spelled out instead of using EventSample, which would point the sample at the fixture's
  // server.
  const TestSupport::ProgramRun run = TestSupport::RunProgram(
      Executable("event_kit_sample") + " --headless --data-dir " + DataDir.Path().string() +
      " --set EventsUrlDev=" + url + "/ev --set SessionUrlDev=" + url + "/ping --iap --seconds 3");
  // Stop and join come before the next ASSERT: a failed ASSERT leaves the test at once, and
  // destroying a thread that was not joined ends the whole program.
  collector.Stop();
  serving.join();
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<StoredEvent> rows = store.Events();
  ASSERT_EQ(rows.size(), 2u) << run.Output;
  EXPECT_EQ(rows[0].EventType, "advertising_id");
  EXPECT_EQ(rows[1].EventType, "inapp_purchased");
  for (const StoredEvent& row : rows) {
    EXPECT_EQ(nlohmann::json::parse(row.Json).at("configs"), SampleConfigs);
    EXPECT_EQ(row.AppId, "com.tarnhollow.event_kit_sample");
    EXPECT_TRUE(row.Online);
  }
  // The session address is set, but without --ping nothing may be posted to it.
  EXPECT_TRUE(store.Pings().empty());
}

TEST_F(KitSamplesTest, ActionsApplyInOrderAndPingsGoOut) {
  const TestSupport::ProgramRun run =
      TestSupport::RunProgram(EventSample("--interceptor tester=ann --event level=7 --ping --seconds 2"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  const auto events = PostedEvents();
  ASSERT_EQ(events.size(), 2u) << run.Output;
  EXPECT_EQ(events[0].at("event_type"), "advertising_id");
  EXPECT_FALSE(events[0].contains("tester"));
  EXPECT_EQ(events[1].at("event_type"), "level");
  EXPECT_EQ(events[1].at("value"), "7");
  EXPECT_EQ(events[1].at("tester"), "ann");
  ASSERT_EQ(Server.Count("/ping"), 1u);
  const auto ping = Server.Received("/ping")[0];
  EXPECT_EQ(ping.Header("X-Server-App-Key"), "opal_drift");
  // Pings and events must name the same installation.
  EXPECT_EQ(ping.Header("X-Installation-Id"), events[0].at("installation_id").get<std::string>());
  EXPECT_EQ(ping.Body, "");
}

TEST_F(KitSamplesTest, ASlowServerGetsEveryEventOnceAndPingsTenGameSecondsApart) {
  // Each answer takes 200 ms of real time; the headless run keeps its game clock level with the transfers,
  // so neither the posts nor the pings time out, and 25 game seconds hold pings at about 0, 10 and 20 s.
  const TestSupport::ScriptedAnswer slow{200, "ok", false, std::chrono::milliseconds(200)};
  Server.Script("/ev", {slow});
  Server.Script("/ping", {slow});
  const TestSupport::ProgramRun run =
      TestSupport::RunProgram(EventSample("--iap --event level=3 --ping --seconds 25"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  const auto events = PostedEvents();
  std::vector<std::string> types;
  for (const auto& event : events) {
    types.push_back(event.at("event_type").get<std::string>());
  }
  // Comparing the whole list catches a lost event, one sent twice and a changed order in one
  // check.
  EXPECT_EQ(types, (std::vector<std::string>{"advertising_id", "inapp_purchased", "level"})) << run.Output;
  EXPECT_EQ(Server.Count("/ping"), 3u) << run.Output;
}

TEST_F(KitSamplesTest, OfflineEventsAreStoredNotPosted) {
  const TestSupport::ProgramRun run = TestSupport::RunProgram(EventSample("--offline --iap --seconds 2"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(Server.Count("/ev"), 0u);
  EXPECT_TRUE(Engine::Files::Exists(DataDir / "event-storage-path-4.dat"));
  // The same data directory, now online and without --iap, so the purchase posted by this run can
  // only come from the storage.
  const TestSupport::ProgramRun later = TestSupport::RunProgram(EventSample("--seconds 3"));
  ASSERT_EQ(later.Status, 0) << later.Output;
  const auto events = PostedEvents();
  ASSERT_EQ(events.size(), 3u) << later.Output;
  // The new run's event first, then the two stored by the offline run.
  EXPECT_EQ(events[0].at("event_type"), "advertising_id");
  // The flag tells the state when the event was made, not when it was posted. It is also what
  // tells the two advertising ids apart: true for the new one, false for the stored one.
  EXPECT_EQ(events[0].at("online"), true);
  EXPECT_EQ(events[1].at("event_type"), "advertising_id");
  EXPECT_EQ(events[1].at("online"), false);
  EXPECT_EQ(events[2].at("event_type"), "inapp_purchased");
  EXPECT_EQ(events[2].at("online"), false);
}

TEST_F(KitSamplesTest, AnUnknownSettingIsRefusedWithTheKnownNames) {
  for (const std::string& name : {std::string("event_kit_sample"), std::string("base_kit_example")}) {
    const TestSupport::ProgramRun run =
        TestSupport::RunProgram(Executable(name) + " --headless --set NoSuchSetting=1");
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("unknown build setting 'NoSuchSetting'"), std::string::npos) << run.Output;
    // One known name stands for the list the message is expected to give.
    EXPECT_NE(run.Output.find("EventsUrlDev"), std::string::npos) << run.Output;
  }
}

TEST_F(KitSamplesTest, ASettingOfTheWrongKindIsRefused) {
  // Each pair holds a bad assignment and the message it must cause. The last address has a host,
  // port and path but no scheme.
  const std::pair<std::string, std::string> cases[] = {
      {"DevelopmentBuild=maybe", "--set DevelopmentBuild expects a flag"},
      {"AndroidApiLevel=high", "--set AndroidApiLevel expects a whole number"},
      {"EventsUrlDev=127.0.0.1:8787/ev", "--set EventsUrlDev expects an http:// or https:// URL"},
  };
  // Each sample is run with each bad assignment, six runs in all, and each must end with 2.
  for (const std::string& name : {std::string("event_kit_sample"), std::string("base_kit_example")}) {
    for (const auto& [assignment, says] : cases) {
      const TestSupport::ProgramRun run =
          TestSupport::RunProgram(Executable(name) + " --headless --set " + assignment);
      EXPECT_EQ(run.Status, 2) << name << " " << assignment << ": " << run.Output;
      EXPECT_NE(run.Output.find(says), std::string::npos) << run.Output;
    }
  }
}

TEST_F(KitSamplesTest, TheBaseKitExamplePrintsInOrder) {
  const TestSupport::ProgramRun run =
      TestSupport::RunProgram(Executable("base_kit_example") + " --headless --data-dir " +
                              DataDir.Path().string() + " --print market --print ratio --print id");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const auto market = run.Output.find("build Target Android market distribution Google running type Android");
  const auto ratio = run.Output.find("Screen ratio : ratio_16_9");
  const auto id = run.Output.find("installation id : ");
  // Checked before the order: npos is the largest value of its type, so a missing installation id
  // would otherwise pass as coming after the ratio.
  ASSERT_NE(market, std::string::npos) << run.Output;
  ASSERT_NE(ratio, std::string::npos) << run.Output;
  ASSERT_NE(id, std::string::npos) << run.Output;
  EXPECT_LT(market, ratio);
  EXPECT_LT(ratio, id);
  EXPECT_EQ(Engine::Files::ReadAll(DataDir / "game_event_iid.dat").size(), 60u);
}

TEST_F(KitSamplesTest, TheBaseKitExampleSaysWhyTheInstallationIdCannotBeMade) {
  // A directory under the file's name makes the opening fail, even for a user whom file
  // permissions would not stop.
  std::filesystem::create_directory(DataDir / "game_event_iid.dat");
  const TestSupport::ProgramRun run = TestSupport::RunProgram(
      Executable("base_kit_example") + " --headless --data-dir " + DataDir.Path().string() + " --print id");
  // 1 stands for an action that failed, unlike the 2 of a refused setting.
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find("--print id failed: The installation id file " +
                            (DataDir / "game_event_iid.dat").string() + " cannot be opened"),
            std::string::npos)
      << run.Output;
  // The error text also has the words installation id, but not followed by a space and a colon, so
  // it does not match this search.
  EXPECT_EQ(run.Output.find("installation id : "), std::string::npos) << run.Output;
  // The sample must not clear away what stands in its path to make room for the file.
  EXPECT_TRUE(std::filesystem::is_directory(DataDir / "game_event_iid.dat"));
}

}  // namespace
