/*
 * Sends WebRequests to local servers and checks the bytes that go out, the result each ending
 * reports and the way a transfer can be awaited, aborted, timed out or dropped. Send starts a
 * transfer, and StepUntil advances the runtime until the request is done. The raw capture server
 * shows the exact request head, while the scripted server supplies chosen answers and counts the
 * requests it received.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "tests/support/NetworkTest.h"
#include "tests/support/RawCaptureServer.h"

namespace {

using Engine::Net::WebRequest;
using TestSupport::ScriptedAnswer;

class WebRequestTest : public TestSupport::NetworkTest {};

// Headers keep the order of the SetRequestHeader calls, between Host and Content-Length. The exact
// comparison also rules out extra headers from the transfer library. The body is 13 bytes long,
// hence the length.
TEST_F(WebRequestTest, HeadersGoOutExactlyAsSetAndInOrder) {
  TestSupport::RawCaptureServer raw;
  WebRequest request("POST", raw.Url("/ev"));
  request.SetBody(R"({"events":[]})");
  request.SetRequestHeader("Content-Type", "application/json");
  request.SetRequestHeader("X-Second", "2");
  request.SetRequestHeader("User-Agent", "a.b.c-android-1.4");
  request.SetRequestHeader("X-First", "1");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));

  const std::string host = "127.0.0.1:" + std::to_string(raw.Port());
  EXPECT_EQ(raw.Head(),
            "POST /ev HTTP/1.1\r\n"
            "Host: " +
                host +
                "\r\n"
                "Content-Type: application/json\r\n"
                "X-Second: 2\r\n"
                "User-Agent: a.b.c-android-1.4\r\n"
                "X-First: 1\r\n"
                "Content-Length: 13\r\n");
  EXPECT_EQ(raw.Body(), R"({"events":[]})");
  EXPECT_EQ(request.ResponseCode(), 200);
  EXPECT_EQ(request.ResponseText(), "ok");
  EXPECT_FALSE(request.IsHttpError());
  EXPECT_FALSE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "");
}

// A line break in a name or value would let it add a header of its own. Send refuses such a
// request on the spot: it is done before any step, and the same error is on the request and in the
// log.
TEST_F(WebRequestTest, AHeaderWithALineBreakOrNulIsRefusedAndNothingIsSent) {
  Server.Script("/ping", {{200, "ok"}});
  // The explicit length of 4 keeps the NUL and the x after it; built from the plain literal, the
  // string would end at "id".
  const std::pair<std::string, std::string> headers[] = {
      {"X-Installation-Id", "id\r\nX-Injected: 1"},
      {"X-Installation-Id", "id\nX-Injected: 1"},
      {"X-Installation-Id", std::string("id\0x", 4)},
      {"X-Bad\r\nName", "v"},
  };
  for (const auto& [name, value] : headers) {
    Log.Clear();
    WebRequest request("POST", Server.Url("/ping"));
    request.SetRequestHeader("X-First", "1");
    request.SetRequestHeader(name, value);
    request.Send();
    EXPECT_TRUE(request.IsDone()) << value;
    EXPECT_TRUE(request.IsNetworkError()) << value;
    const std::string error = "The header " + name + " holds a line break or NUL; the request was not sent";
    EXPECT_EQ(request.Error(), error);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, error)) << value;
  }
  // Steps give a request that was queued in spite of the error the chance to reach the server
  // before the count is read.
  Steps(3);
  EXPECT_EQ(Server.Count("/ping"), 0u);
}

TEST_F(WebRequestTest, AnEmptyPostHasNoContentType) {
  TestSupport::RawCaptureServer raw;
  WebRequest request("POST", raw.Url("/ping"));
  request.SetRequestHeader("X-Installation-Id", "id");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(raw.Head(), "POST /ping HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(raw.Port()) +
                            "\r\nX-Installation-Id: id\r\nContent-Length: 0\r\n");
  EXPECT_EQ(raw.Body(), "");
}

// For large POST bodies curl adds an Expect: 100-continue header by itself and waits for the
// server's consent. The 3 MiB body is there to provoke that.
TEST_F(WebRequestTest, ALargeBodyIsSentWithoutExpectContinue) {
  TestSupport::RawCaptureServer raw;
  const std::string body(3 * 1024 * 1024, 'x');
  WebRequest request("POST", raw.Url("/ev"));
  request.SetBody(body);
  request.SetRequestHeader("Content-Type", "application/json");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  const std::string head = raw.Head();
  EXPECT_EQ(head.find("Expect"), std::string::npos) << head;
  EXPECT_EQ(raw.Body(), body);
}

// Callers can rely on having time to start waiting after Send, since even a fast local answer is
// reported by a later step.
TEST_F(WebRequestTest, SendingNeverFinishesInsideTheCall) {
  WebRequest request("GET", Server.Url("/x"));
  EXPECT_FALSE(request.IsSent());
  request.Send();
  EXPECT_TRUE(request.IsSent());
  EXPECT_FALSE(request.IsDone());
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(Server.Count("/x"), 1u);
}

TEST_F(WebRequestTest, AnswersAndFailuresAreReportedByKind) {
  Server.Script("/missing", {{404, "nope"}});
  Server.Script("/broken", {{503, "busy"}});
  WebRequest missing("POST", Server.Url("/missing"));
  WebRequest broken("POST", Server.Url("/broken"));
  // No server listens on this port, so the connection fails and there is no status to report: the
  // response code stays 0 and the failure counts as a network error, not an HTTP one.
  WebRequest refused("POST", "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ev");
  missing.Send();
  broken.Send();
  refused.Send();
  ASSERT_TRUE(StepUntil([&] { return missing.IsDone() && broken.IsDone() && refused.IsDone(); }));

  EXPECT_TRUE(missing.IsHttpError());
  EXPECT_FALSE(missing.IsNetworkError());
  EXPECT_EQ(missing.ResponseCode(), 404);
  // For an HTTP error the status line serves as the error text, and the body of the answer remains
  // readable beside it.
  EXPECT_EQ(missing.Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing.ResponseText(), "nope");

  EXPECT_TRUE(broken.IsHttpError());
  EXPECT_EQ(broken.ResponseCode(), 503);
  EXPECT_EQ(broken.Error(), "HTTP/1.1 503 Service Unavailable");

  EXPECT_TRUE(refused.IsNetworkError());
  EXPECT_FALSE(refused.IsHttpError());
  EXPECT_EQ(refused.ResponseCode(), 0);
  EXPECT_FALSE(refused.Error().empty());
}

TEST_F(WebRequestTest, AbortEndsATransferInFlight) {
  SettleLimit = std::chrono::milliseconds(0);
  Server.Script("/silent", {{200, "", true}});
  WebRequest request("POST", Server.Url("/silent"));
  request.Send();
  // Waiting until the server has counted the request makes sure that Abort meets a transfer under
  // way, not one still waiting to be sent.
  ASSERT_TRUE(StepUntil([&] { return Server.Count("/silent") == 1; }, 100000));
  EXPECT_FALSE(request.IsDone());
  request.Abort();
  EXPECT_TRUE(request.IsDone());
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "Request aborted");
  // Abort takes the transfer off the network at once; no further step is needed.
  EXPECT_EQ(Engine::Net::Network::Current().InFlight(), 0u);
}

TEST_F(WebRequestTest, ThePlatformTimeOutEndsASilentTransfer) {
  Server.Script("/silent", {{200, "", true}});
  WebRequest request("GET", Server.Url("/silent"));
  request.SetTimeout(0.2);
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_TRUE(request.IsNetworkError());
  // Searches for a fragment, as the rest of the wording is not fixed here.
  EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
}

TEST_F(WebRequestTest, ADroppedRequestFinishesOnItsOwnWhenAsked) {
  {
    auto request = std::make_unique<WebRequest>("POST", Server.Url("/kept"));
    // Has to be asked for before the request is destroyed at the end of this scope. The transfer
    // then outlives its object: one is still in flight afterwards, and stepping brings it to the
    // server.
    request->FinishWhenDropped();
    request->Send();
  }
  EXPECT_EQ(Engine::Net::Network::Current().InFlight(), 1u);
  ASSERT_TRUE(StepUntil([&] { return Engine::Net::Network::Current().InFlight() == 0; }));
  EXPECT_EQ(Server.Count("/kept"), 1u);
}

// The limit is inclusive: a body of 1024 bytes passes a limit of 1024. Endless chunks declare no
// total length, so there the bytes have to be counted as they arrive, and the transfer must end
// although the server never stops.
TEST_F(WebRequestTest, AnAnswerPastTheLimitEndsTheTransferWithAnErrorLine) {
  const std::string kib(1024, 'x');
  std::string mib;
  for (int i = 0; i < 1024; ++i) {
    mib += kib;
  }
  struct Case {
    const char* Name;
    ScriptedAnswer Answer;
    std::size_t Limit;  // 0 keeps the default
    bool Refused;
  };
  const Case cases[] = {
      {"declared length past the default", {200, mib}, 0, true},
      {"endless chunks past the default", {200, kib, false, {}, true}, 0, true},
      {"endless chunks past a raised limit", {200, kib, false, {}, true}, 2 * mib.size(), true},
      {"exactly the limit", {200, kib}, kib.size(), false},
      {"within a raised limit", {200, mib}, mib.size() + 1, false},
  };
  for (const Case& c : cases) {
    // The refused cases can log the same text, so a line left from an earlier case would satisfy
    // or spoil the check of the next one.
    Log.Clear();
    Server.Script("/big", {c.Answer});
    WebRequest request("GET", Server.Url("/big"));
    const std::size_t limit = c.Limit == 0 ? WebRequest::DefaultResponseLimit : c.Limit;
    if (c.Limit != 0) {
      request.SetResponseLimit(c.Limit);
    }
    request.Send();
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); })) << c.Name;
    const std::string error =
        "The answer is larger than " + std::to_string(limit) + " bytes; the transfer was stopped";
    if (c.Refused) {
      EXPECT_TRUE(request.IsNetworkError()) << c.Name;
      EXPECT_EQ(request.Error(), error) << c.Name;
      // What arrived before the stop is discarded, so a caller cannot mistake a truncated body for
      // a full answer.
      EXPECT_TRUE(request.ResponseText().empty()) << c.Name;
      EXPECT_TRUE(Log.Contains(Engine::LogType::Error, Server.Url("/big") + ": " + error)) << c.Name;
    } else {
      EXPECT_FALSE(request.IsNetworkError()) << c.Name << ": " << request.Error();
      EXPECT_EQ(request.ResponseText(), c.Answer.Body) << c.Name;
      EXPECT_FALSE(Log.Contains(Engine::LogType::Error, error)) << c.Name;
    }
  }
}

TEST_F(WebRequestTest, ADeclaredLengthPastTheLimitEndsTheTransferBeforeAnyOfTheBody) {
  // The server promises a gigabyte and sends none of it: only the declared length can end the transfer.
  TestSupport::RawCaptureServer raw("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
  WebRequest request("GET", raw.Url("/big"));
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "The answer is larger than " + std::to_string(WebRequest::DefaultResponseLimit) +
                                 " bytes; the transfer was stopped");
}

// Lets a test await a request from inside a behaviour's routine and see the outcome through public
// fields.
class Fetcher final : public Engine::Behaviour {
 public:
  std::string Url;
  std::string Answer;
  bool Finished = false;

 protected:
  void Start() override { StartRoutine(Fetch()); }

 private:
  Engine::Routine Fetch() {
    // The request is a local of the coroutine, so it stays alive while the routine is suspended on
    // it.
    WebRequest request("GET", Url);
    co_await request.Send();
    Answer = request.ResponseText();
    // Set after Answer, so whoever sees Finished can read the text.
    Finished = true;
  }
};

TEST_F(WebRequestTest, ARoutineWaitsUntilTheRequestIsDone) {
  Server.Script("/hello", {{200, "hello"}});
  auto& fetcher = Engine::GameObject::Create("Fetcher").AddComponent<Fetcher>();
  // The address has to be in place before the first step, because the routine reads it when it
  // builds the request.
  fetcher.Url = Server.Url("/hello");
  ASSERT_TRUE(StepUntil([&] { return fetcher.Finished; }));
  EXPECT_EQ(fetcher.Answer, "hello");
}

}  // namespace
