/*
 * Checks the retry rules of the request wrapper against a scripted local server, in game time. The
 * wrapper's coroutine runs on a host behaviour; each attempt gets a new request from a factory,
 * and a server error or a timed-out attempt is followed by a one-second pause and another attempt.
 * Success, client errors, network errors, lost connectivity, an abort and the limits on time and
 * attempts end it, each with its status. The tests step the frames themselves and read the status,
 * the attempt number and the server's count of requests.
 */
#include "kits/base_kit/network/WebRequestRetryWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/NetworkTest.h"

namespace {

using Engine::Net::WebRequest;
using TestSupport::ScriptedAnswer;
using ZNV::Kit::BaseKit::Network::RequestErrorStatus;
using ZNV::Kit::BaseKit::Network::WebRequestRetryWrapper;

// Adds nothing of its own: it is there because a routine needs a behaviour to run on.
class Host final : public Engine::Behaviour {};

class RetryTest : public TestSupport::NetworkTest {
 protected:
  RetryTest() : host(Engine::GameObject::Create("Host").AddComponent<Host>()) {}

  std::unique_ptr<WebRequestRetryWrapper> MakeWrapper(const std::string& url, int perTry = 15,
                                                      int total = 30) {
    // The URL is captured by value, since the factory is called again for later attempts, after
    // this function has returned.
    return std::make_unique<WebRequestRetryWrapper>(
        [url] { return std::make_unique<WebRequest>("POST", url); }, nullptr, perTry, total);
  }

  // Runs the wrapper to its end; returns the game time of every attempt the server saw.
  std::vector<double> Run(WebRequestRetryWrapper& wrapper, const std::string& path, int maxFrames = 6000) {
    std::vector<double> attempts;
    const auto handle = host.StartRoutine(wrapper.SendWebRequest());
    // The frame limit turns a wrapper that does not end into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < maxFrames && Runtime->Routines().IsRunning(handle); ++frame) {
      Step();
      // Several requests may arrive within one step; each then gets the same time, so the list
      // stays as long as the server's count.
      while (attempts.size() < Server.Count(path)) {
        attempts.push_back(Runtime->Time().Time);
      }
    }
    EXPECT_FALSE(Runtime->Routines().IsRunning(handle)) << "the wrapper did not end";
    return attempts;
  }

  Host& host;
};

TEST_F(RetryTest, ASilentServerGetsTwoAttemptsThenTimesOutAtThirtySeconds) {
  SettleLimit = std::chrono::milliseconds(0);
  Server.Script("/ev", {{200, "", true}});
  auto wrapper = MakeWrapper(Server.Url("/ev"));
  const auto handle = host.StartRoutine(wrapper->SendWebRequest());
  // The first attempt runs out at 15 s and the pause lasts until 16 s, so at 15.5 the number is
  // still 1. The second could run until 31 s, but the total limit of 30 s ends it first.
  StepToTime(15.5);
  EXPECT_EQ(wrapper->CurrentNumberOfTry(), 1);
  StepToTime(16.1);
  EXPECT_EQ(wrapper->CurrentNumberOfTry(), 2);
  StepToTime(29.9);
  EXPECT_TRUE(Runtime->Routines().IsRunning(handle));
  StepToTime(30.1);
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::TimeOut);
  EXPECT_TRUE(wrapper->TimedOut());
  EXPECT_EQ(wrapper->CurrentNumberOfTry(), 2);
}

TEST_F(RetryTest, AServerErrorIsRetriedEverySecondUntilTheTotalLimit) {
  Server.Script("/ev", {{503, "busy"}});
  auto wrapper = MakeWrapper(Server.Url("/ev"));
  const std::vector<double> attempts = Run(*wrapper, "/ev");
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::TimeOut);
  // Gaps between 1.0 and 1.2 s over 30 s allow about 30 / 1.2 = 25 attempts at the least, and 30 /
  // 1.0 + 1 = 31 at the most, counting the one at the start.
  ASSERT_GE(attempts.size(), 25u);
  EXPECT_LE(attempts.size(), 31u);
  for (std::size_t i = 1; i < attempts.size(); ++i) {
    EXPECT_GE(attempts[i] - attempts[i - 1], 1.0);
    EXPECT_LT(attempts[i] - attempts[i - 1], 1.2);
  }
  // The limit is checked while an attempt is out, so the attempt sent after the last pause still goes.
  EXPECT_GE(Runtime->Time().Time, 30.0);
  EXPECT_LT(Runtime->Time().Time, 31.2);
  EXPECT_EQ(wrapper->CurrentNumberOfTry(), static_cast<int>(attempts.size()));
}

TEST_F(RetryTest, AServerErrorThenSuccessEndsWithNone) {
  Server.Script("/ev", {{503, "busy"}, {503, "busy"}, {200, "ok"}});
  auto wrapper = MakeWrapper(Server.Url("/ev"));
  const std::vector<double> attempts = Run(*wrapper, "/ev");
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::None);
  ASSERT_EQ(attempts.size(), 3u);
  EXPECT_NEAR(attempts[1] - attempts[0], 1.0, 0.1);
  EXPECT_NEAR(attempts[2] - attempts[1], 1.0, 0.1);
  // Request gives the latest attempt's request, so the text is that of the third answer and not
  // "busy".
  EXPECT_EQ(wrapper->Request().ResponseText(), "ok");
}

TEST_F(RetryTest, ClientErrorsAndNetworkErrorsAreNotRetried) {
  struct Case {
    std::string Url;
    RequestErrorStatus Status;
  };
  Server.Script("/missing", {{404, "nope"}});
  // The second address points to a local port on which nothing listens, so the connection fails
  // without an HTTP answer.
  const std::vector<Case> cases = {
      {Server.Url("/missing"), RequestErrorStatus::HttpError},
      {"http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ev",
       RequestErrorStatus::NetWorkError},
  };
  for (const Case& c : cases) {
    auto wrapper = MakeWrapper(c.Url);
    // The returned times are not used here, so the path need not match: only the wrapper's end and
    // its status matter.
    Run(*wrapper, "/unused");
    EXPECT_EQ(wrapper->RequestStatus(), c.Status) << c.Url;
    EXPECT_EQ(wrapper->CurrentNumberOfTry(), 1) << c.Url;
    EXPECT_FALSE(wrapper->TimedOut());
  }
  EXPECT_EQ(Server.Count("/missing"), 1u);
}

TEST_F(RetryTest, OfflineWhenTheAttemptEndsIsNoInternetEvenAfterASuccess) {
  auto wrapper = MakeWrapper(Server.Url("/ev"));
  const auto handle = host.StartRoutine(wrapper->SendWebRequest());
  ASSERT_TRUE(StepUntil([&] { return wrapper->Request().IsDone(); }));
  EXPECT_EQ(wrapper->Request().ResponseCode(), 200);
  // The answer has arrived, but the wrapper has not yet been resumed to look at it. Going offline
  // in between shows that connectivity is checked before the response, so even a 200 ends as
  // NoInternetConnection.
  Engine::Net::Reachability::Force(false);
  Step();
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::NoInternetConnection);
}

TEST_F(RetryTest, AbortDuringThePauseEndsCanceledWithoutAnotherAttempt) {
  Server.Script("/ev", {{503, "busy"}});
  auto wrapper = MakeWrapper(Server.Url("/ev"));
  const auto handle = host.StartRoutine(wrapper->SendWebRequest());
  ASSERT_TRUE(StepUntil([&] { return wrapper->Request().IsDone(); }));
  // A few steps after the answer the wrapper is inside its one-second pause, with no attempt under
  // way.
  Steps(10);
  wrapper->Abort();
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::Canceled);
  // Three seconds are well past the pause, so a retry that was still planned would have reached
  // the server by then.
  StepToTime(Runtime->Time().Time + 3.0);
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::Canceled);
  EXPECT_EQ(Server.Count("/ev"), 1u);
}

TEST_F(RetryTest, ShortAttemptsAgainstASilentServerStopAfterFiveAttempts) {
  SettleLimit = std::chrono::milliseconds(0);
  Server.Script("/ev", {{200, "", true}});
  // Each attempt takes 10 s plus 1 s of pause, so they start at 0, 11, 22, 33 and 44. The fifth
  // ends at 54 s, below the total limit of 60, which shows that the number of attempts stopped the
  // wrapper and not the time.
  auto wrapper = MakeWrapper(Server.Url("/ev"), 10, 60);
  const auto handle = host.StartRoutine(wrapper->SendWebRequest());
  // The first attempt starts with the routine and causes no change of number in the loop, so it is
  // entered by hand.
  std::vector<double> starts = {0.0};
  int seen = 1;
  // The limit of 70 s lies beyond the wrapper's own 60, so the loop ends even if neither of its
  // limits works.
  while (Runtime->Routines().IsRunning(handle) && Runtime->Time().Time < 70.0) {
    Step();
    if (wrapper->CurrentNumberOfTry() > seen) {
      seen = wrapper->CurrentNumberOfTry();
      starts.push_back(Runtime->Time().Time);
    }
  }
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
  ASSERT_EQ(starts.size(), 5u);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_NEAR(starts[i], 11.0 * static_cast<double>(i), 0.1);
  }
  EXPECT_NEAR(Runtime->Time().Time, 54.0, 0.1);
  EXPECT_EQ(wrapper->RequestStatus(), RequestErrorStatus::TimeOut);
}

TEST_F(RetryTest, AMissingFactoryIsRefused) {
  // The constructor itself refuses the null factory, before a routine is started.
  EXPECT_THROW(WebRequestRetryWrapper(nullptr, nullptr, 15, 30), std::invalid_argument);
}

}  // namespace
