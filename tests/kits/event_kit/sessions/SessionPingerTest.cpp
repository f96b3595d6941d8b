/*
 * Drives a session pinger against a loopback server and checks what it sends, when it sends it and
 * what it logs. A typical test builds a pinger on the fixture's host object, starts it and steps
 * frames, so the ten-second interval passes in game time and the server's request count shows
 * which pings went out. The pinger has to stay alive while frames are stepped, because dropping it
 * ends its routine.
 */
#include "kits/event_kit/sessions/SessionPingerImpl.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/NetworkTest.h"
#include "tests/support/RawCaptureServer.h"

namespace {

using ZNV::Kit::BaseKit::Devices::DeviceTarget;
using ZNV::Kit::EventKit::Sessions::SessionPingerImpl;

class Host final : public Engine::Behaviour {};

class SessionPingerTest : public TestSupport::NetworkTest {
 protected:
  std::unique_ptr<SessionPingerImpl> MakePinger(const std::string& url,
                                                DeviceTarget target = DeviceTarget::Android) {
    return std::make_unique<SessionPingerImpl>(&host, "iid", url, "opal_drift", target, 10);
  }
  // Game times at which the server saw pings, stepping to `until`.
  std::vector<double> PingTimes(double until) {
    std::vector<double> times;
    // The count is read before each step, so a ping is stamped with the frame that first sees it.
    // Pings that arrived before the call all get the time of the call, and one that lands during
    // the last step is not recorded.
    while (Runtime->Time().Time < until) {
      while (times.size() < Server.Count("/ping")) {
        times.push_back(Runtime->Time().Time);
      }
      Step();
    }
    return times;
  }
  Host& host = Engine::GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(SessionPingerTest, APingIsAnEmptyPostWithFiveHeaders) {
  for (const auto& [target, type] :
       {std::pair{DeviceTarget::Android, "android"}, std::pair{DeviceTarget::Ios, "ios"}}) {
    TestSupport::RawCaptureServer raw;
    auto pinger = MakePinger(raw.Url("/ping"), target);
    pinger->StartPing();
    Step();
    // The whole head is compared as one string, so the order of the headers counts as well as
    // their values.
    EXPECT_EQ(raw.Head(),
              "POST /ping HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(raw.Port()) +
                  "\r\nX-Installation-Id: iid\r\nX-Server-App-Key: opal_drift\r\nX-Device-Type: " + type +
                  "\r\nX-App-Version: 1.0.0\r\nX-Sdk-Version: cpp-1.00.00\r\nContent-Length: 0\r\n");
    EXPECT_EQ(raw.Body(), "");
    pinger->StopPing();
  }
}

// Reachability is the device's own estimate (what --offline changes); it decides where events go, not
// whether the session server hears from the app.
TEST_F(SessionPingerTest, PingsGoOutWhileTheDeviceReportsNoInternet) {
  Engine::Net::Reachability::Force(false);
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StartPing();
  const auto times = PingTimes(15.0);
  // Fifteen seconds hold the pings due at 0 and 10; the next would be due at 20.
  EXPECT_EQ(times.size(), 2u);
  EXPECT_EQ(Log.Count(Engine::LogType::Error), 0u);
}

// The wait starts when an answer arrives, so small delays add up from ping to ping, and the
// tolerance grows from 0.05 to 0.1 to 0.2.
TEST_F(SessionPingerTest, PingsAreSpacedByTheIntervalAfterEachAnswer) {
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StartPing();
  const auto times = PingTimes(25.0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 0.0, 0.05);
  EXPECT_NEAR(times[1], 10.0, 0.1);
  EXPECT_NEAR(times[2], 20.0, 0.2);
}

// Sixty steps take about one second, so the second start pings at 1 and then at 11. Had the first
// routine survived, it would have pinged at 10 too and made four. The first entry is not checked
// because PingTimes begins after that ping and stamps it late.
TEST_F(SessionPingerTest, StartingTwiceKeepsOneRoutineAndPingsAtOnce) {
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StartPing();
  Steps(60);
  pinger->StartPing();
  const auto times = PingTimes(12.0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[1], 1.0, 0.05);
  EXPECT_NEAR(times[2], 11.0, 0.1);
}

TEST_F(SessionPingerTest, StopBeforeStartDoesNothingAndStopAfterStartLetsTheFirstPingFinish) {
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StopPing();
  Steps(10);
  EXPECT_EQ(Server.Count("/ping"), 0u);
  pinger->StartPing();
  pinger->StopPing();
  // Called just to let time pass: 15 seconds go beyond the 10-second mark where a second ping
  // would be due.
  PingTimes(15.0);
  EXPECT_EQ(Server.Count("/ping"), 1u);
}

TEST_F(SessionPingerTest, AnUnsupportedTargetSendsNothingAndLogsTheError) {
  auto pinger = MakePinger(Server.Url("/ping"), DeviceTarget::NotSupported);
  pinger->StartPing();
  PingTimes(1.0);
  EXPECT_EQ(Server.Count("/ping"), 0u);
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "deviceTarget out of range"));
}

TEST_F(SessionPingerTest, ANullHostIsRefused) {
  try {
    SessionPingerImpl(nullptr, "iid", "url", "key", DeviceTarget::Android, 10);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Object is null");
  }
}

}  // namespace

namespace {

TEST_F(SessionPingerTest, ADroppedPingerStopsPinging) {
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StartPing();
  Steps(60);
  ASSERT_EQ(Server.Count("/ping"), 1u);
  pinger.reset();
  PingTimes(25.0);
  EXPECT_EQ(Server.Count("/ping"), 1u);
  // The host object is still there, so the empty scheduler shows that the pinger itself ended its
  // routine.
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(SessionPingerTest, EachFailureStreakLeavesOneErrorLineNamingTheUrlAndTheReason) {
  // The five answers meet the pings at 0, 10, 20, 30 and 40 seconds. The 200 in the middle ends
  // the first streak, so the first 404 is logged anew while the second 500 and the second 404 stay
  // silent.
  Server.Script("/ping", {{500, "busy"}, {500, "busy"}, {200, "ok"}, {404, "gone"}, {404, "gone"}});
  auto pinger = MakePinger(Server.Url("/ping"));
  pinger->StartPing();
  const auto times = PingTimes(45.0);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(Log.Lines(Engine::LogType::Error),
            (std::vector<std::string>{
                "The session ping to " + Server.Url("/ping") + " failed: HTTP/1.1 500 Internal Server Error",
                "The session ping to " + Server.Url("/ping") + " failed: HTTP/1.1 404 Not Found"}));
}

TEST_F(SessionPingerTest, ARefusedPingIsSaidOnceWhileItKeepsFailing) {
  const std::string url = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ping";
  auto pinger = MakePinger(url);
  pinger->StartPing();
  // No server counts these attempts, so plain stepping is used; 25 seconds leave room for tries
  // near 0, 10 and 20, which together must log one line.
  StepToTime(25.0);
  ASSERT_EQ(Log.Count(Engine::LogType::Error), 1u);
  const std::string line = Log.Lines(Engine::LogType::Error)[0];
  EXPECT_TRUE(line.starts_with("The session ping to " + url + " failed: ")) << line;
  EXPECT_NE(line.find("Couldn't connect to server"), std::string::npos) << line;
}

}  // namespace
