#include "kits/event_kit/Query.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/NetworkTest.h"
#include "tests/support/RawCaptureServer.h"

namespace {

using ZNV::Kit::EventKit::Query;
using ZNV::Kit::EventKit::QueryResult;

// Adds nothing to Behaviour; it exists because a routine needs a behaviour to run on.
class Host final : public Engine::Behaviour {};

class QueryTest : public TestSupport::NetworkTest {
 protected:
  // Starts the post and steps frames until its routine ends, 1000 at most. An empty result means
  // that the callback did not run.
  std::optional<QueryResult> Post(const std::string& url, const std::string& body) {
    std::optional<QueryResult> result;
    const auto handle =
        host.StartRoutine(Query::POST(url, body, "key", [&](const QueryResult& r) { result.emplace(r); }));
    StepUntil([&] { return !Runtime->Routines().IsRunning(handle); }, 1000);
    return result;
  }
  Host& host = Engine::GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(QueryTest, TheRequestCarriesTheSixHeadersInOrder) {
  Engine::Application::Configure("a.b.c", "1.4", DataDir.Path());
  // Keeps the request head as it was sent, so the order of the headers can be compared. The body
  // {"events":[]} is 13 bytes long, which gives the Content-Length.
  TestSupport::RawCaptureServer raw;
  const auto result = Post(raw.Url("/ev"), R"({"events":[]})");
  EXPECT_EQ(raw.Head(),
            "POST /ev HTTP/1.1\r\n"
            "Host: 127.0.0.1:" +
                std::to_string(raw.Port()) +
                "\r\n"
                "Content-Type: application/json\r\n"
                "X-APP-ID: a.b.c\r\n"
                "X-Device-Type: android\r\n"
                "X-App-Version: 1.4\r\n"
                "X-App-Key: key\r\n"
                "User-Agent: a.b.c-android-1.4\r\n"
                "Content-Length: 13\r\n");
  EXPECT_EQ(raw.Body(), R"({"events":[]})");
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->IsSuccess);
}

TEST_F(QueryTest, OutcomesReachTheCallback) {
  Server.Script("/ok", {{200, "ok"}});
  Server.Script("/missing", {{404, "no"}});
  // Two busy answers are retried within one POST, so the server counts three requests while the
  // callback receives only the final "done".
  Server.Script("/later", {{503, "busy"}, {503, "busy"}, {200, "done"}});

  const auto ok = Post(Server.Url("/ok"), "{}");
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->IsSuccess);
  EXPECT_EQ(ok->ResponseString, "ok");
  EXPECT_EQ(ok->ErrorString, std::nullopt);

  const auto missing = Post(Server.Url("/missing"), "{}");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->IsSuccess);
  EXPECT_EQ(missing->ErrorString, "HTTP/1.1 404 Not Found");
  // The server did send the body "no", but a failed result carries the status line as its error
  // and no response text.
  EXPECT_EQ(missing->ResponseString, std::nullopt);
  EXPECT_EQ(Server.Count("/missing"), 1u);

  const auto later = Post(Server.Url("/later"), "{}");
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->IsSuccess);
  EXPECT_EQ(later->ResponseString, "done");
  EXPECT_EQ(Server.Count("/later"), 3u);
}

TEST_F(QueryTest, ARedirectIsAFailureWithAnErrorLineNamingTheUrlAndTheStatus) {
  // Redirects are not followed, so the body reached nothing that takes events.
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    Log.Clear();
    Server.Script("/moved", {{status, ""}});
    auto failures = std::make_shared<ZNV::Kit::BaseKit::Network::FailureStreak>("The event post");
    std::optional<QueryResult> result;
    const auto handle = host.StartRoutine(Query::POST(
        Server.Url("/moved"), "{}", "key", [&](const QueryResult& r) { result.emplace(r); }, failures));
    StepUntil([&] { return !Runtime->Routines().IsRunning(handle); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess);
    EXPECT_EQ(result->ResponseCode, status);
    EXPECT_FALSE(result->IsPermanentRefusal());
    const std::string reason = "HTTP " + std::to_string(status) + ", a redirect, which is not followed";
    EXPECT_EQ(result->ErrorString, reason);
    EXPECT_EQ(Log.Lines(Engine::LogType::Error),
              std::vector<std::string>{"The event post to " + Server.Url("/moved") + " failed: " + reason});
  }
}

TEST_F(QueryTest, ATimedOutPostIsAFailureWithItsStatus) {
  SettleLimit = std::chrono::milliseconds(0);
  // The third value makes the server stay silent on this request.
  Server.Script("/ev", {{200, "", true}});
  std::optional<QueryResult> result;
  const auto handle = host.StartRoutine(
      Query::POST(Server.Url("/ev"), "{}", "key", [&](const QueryResult& r) { result.emplace(r); }));
  // Just past the 30 s limit for the whole post.
  StepToTime(30.5);
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->IsSuccess);
  EXPECT_EQ(result->ErrorString, "TimeOut");
  EXPECT_EQ(result->ResponseString, std::nullopt);
  Server.ReleaseSilent();
}

TEST_F(QueryTest, NothingIsSentBeforeTheRoutineStarts) {
  // The callback may be null; the request is sent all the same.
  Engine::Routine routine = Query::POST(Server.Url("/ev"), "{}", "key", nullptr);
  Steps(5);
  EXPECT_EQ(Server.Count("/ev"), 0u);
  host.StartRoutine(std::move(routine));
  ASSERT_TRUE(StepUntil([&] { return Server.Count("/ev") == 1; }));
}

TEST_F(QueryTest, EachFailureStreakLeavesOneErrorLineNamingTheUrlAndTheReason) {
  Server.Script("/missing", {{404, "no"}});
  Server.Script("/silent", {{200, "", true}});
  struct Case {
    std::string Url;
    std::string Reason;
    // A silent server never answers: frames must not wait for it, so the game clock reaches the limits.
    bool Silent;
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ev",
       "Couldn't connect to server", false},
      {Server.Url("/missing"), "HTTP/1.1 404 Not Found", false},
      {Server.Url("/silent"), "no answer in time (15 s an attempt, 30 s in all, 2 attempts)", true},
  };
  for (const Case& c : cases) {
    Log.Clear();
    // Shared by the posts of one case: it remembers that the last post failed, which is what keeps
    // the second failure from being logged again.
    auto failures = std::make_shared<ZNV::Kit::BaseKit::Network::FailureStreak>("The event post");
    const auto post = [&](const std::string& url, bool silent) {
      SettleLimit = silent ? std::chrono::milliseconds(0) : std::chrono::milliseconds(2000);
      const auto handle = host.StartRoutine(Query::POST(url, "{}", "key", nullptr, failures));
      // The high frame limit leaves room for the silent server, where 30 s of game time must pass
      // frame by frame.
      StepUntil([&] { return !Runtime->Routines().IsRunning(handle); }, 100000);
    };
    const std::string line = "The event post to " + c.Url + " failed: ";
    post(c.Url, c.Silent);
    post(c.Url, c.Silent);
    ASSERT_EQ(Log.Count(Engine::LogType::Error), 1u) << c.Url;
    EXPECT_TRUE(Log.Lines(Engine::LogType::Error)[0].starts_with(line))
        << Log.Lines(Engine::LogType::Error)[0];
    EXPECT_NE(Log.Lines(Engine::LogType::Error)[0].find(c.Reason), std::string::npos)
        << Log.Lines(Engine::LogType::Error)[0];
    // This path has no script, and the server's default answer counts as a success. It ends the
    // streak, so the next failure writes a second line.
    post(Server.Url("/ok"), false);
    EXPECT_FALSE(failures->IsFailing());
    post(c.Url, c.Silent);
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 2u) << c.Url;
  }
  Server.ReleaseSilent();
}

}  // namespace
