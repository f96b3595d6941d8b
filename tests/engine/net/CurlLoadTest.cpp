// Transfers started while libcurl loads: they wait in flight, frames go on, and they go out (or end with
// the reason the library did not load) once the load is over. The load is held back by the test.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/net/CurlLibrary.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "tests/support/NetworkTest.h"

namespace {

using Engine::Net::Network;
using Engine::Net::WebRequest;

// A library load that waits until the test lets it go (at the latest when the gate ends), counting the
// loads begun.
class LoadGate {
 public:
  explicit LoadGate(Network& network) {
    network.SetLibraryLoader([opened = _opened.get_future().share(), loads = _loads] {
      loads->fetch_add(1);
      opened.wait();
      Engine::Net::CurlLibrary::Load();
    });
  }
  ~LoadGate() { Open(); }
  LoadGate(const LoadGate&) = delete;
  LoadGate& operator=(const LoadGate&) = delete;

  void Open() {
    if (!_open) {
      _open = true;
      _opened.set_value();
    }
  }
  int Loads() const { return _loads->load(); }
  // Whether `count` loads have begun within ten seconds.
  bool WaitForLoads(int count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (_loads->load() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    return _loads->load() >= count;
  }

 private:
  std::promise<void> _opened;
  std::shared_ptr<std::atomic<int>> _loads = std::make_shared<std::atomic<int>>(0);
  bool _open = false;
};

class CurlLoadTest : public TestSupport::NetworkTest {};

TEST_F(CurlLoadTest, TransfersStartedWhileCurlLoadsWaitInFlightAndGoOutOnceItHasLoaded) {
  Network& network = Network::Current();
  LoadGate gate(network);
  Server.Script("/first", {{200, "one"}});
  Server.Script("/second", {{201, "two"}});
  WebRequest first("GET", Server.Url("/first"));
  WebRequest second("POST", Server.Url("/second"));
  second.SetBody("body");
  first.Send();
  second.Send();
  // Frames go on while the library loads; nothing has gone out.
  SettleLimit = std::chrono::milliseconds(0);
  Steps(5);
  EXPECT_FALSE(first.IsDone());
  EXPECT_FALSE(second.IsDone());
  EXPECT_EQ(network.InFlight(), 2u);
  EXPECT_EQ(Server.Received().size(), 0u);

  gate.Open();
  SettleLimit = std::chrono::milliseconds(2000);
  ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
  EXPECT_FALSE(first.IsNetworkError()) << first.Error();
  EXPECT_EQ(first.ResponseText(), "one");
  EXPECT_EQ(second.ResponseCode(), 201);
  EXPECT_EQ(second.ResponseText(), "two");
  ASSERT_EQ(Server.Received("/second").size(), 1u);
  EXPECT_EQ(Server.Received("/second")[0].Body, "body");
  EXPECT_EQ(network.InFlight(), 0u);
}

struct LoadStart {
  int FramesBefore;
  // Frames run after the transfer starts until the load has begun.
  int FramesUntilLoad;
};

class CurlLoadStartTest : public CurlLoadTest, public ::testing::WithParamInterface<LoadStart> {};

TEST_P(CurlLoadStartTest, TheLoadBeginsOnlyOnceTheFrameOfTheFirstTransferIsOver) {
  Network& network = Network::Current();
  LoadGate gate(network);
  Server.Script("/late", {{200, "ok"}});
  Frames(static_cast<std::uint64_t>(GetParam().FramesBefore));
  WebRequest request("GET", Server.Url("/late"));
  request.Send();
  for (int i = 0; i < GetParam().FramesUntilLoad; ++i) {
    EXPECT_FALSE(network.LibraryLoadBegun()) << "before frame " << i + 1 << " after the transfer";
    Frames(1);
  }
  EXPECT_TRUE(network.LibraryLoadBegun());
  ASSERT_TRUE(gate.WaitForLoads(1));
  EXPECT_FALSE(request.IsDone());

  gate.Open();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_FALSE(request.IsNetworkError()) << request.Error();
  EXPECT_EQ(request.ResponseText(), "ok");
  EXPECT_EQ(gate.Loads(), 1);
}

// Started before the first frame, the transfer waits for the first frame to be over too.
INSTANTIATE_TEST_SUITE_P(Frames, CurlLoadStartTest, ::testing::Values(LoadStart{0, 2}, LoadStart{3, 1}),
                         [](const auto& info) { return "After" + std::to_string(info.param.FramesBefore); });

TEST_F(CurlLoadTest, OutsideFramesWaitingForTransfersBeginsTheLoadAtOnce) {
  Network& network = Network::Current();
  LoadGate gate(network);
  Server.Script("/now", {{200, "ok"}});
  WebRequest request("GET", Server.Url("/now"));
  request.Send();
  gate.Open();
  network.FinishTransfers(std::chrono::milliseconds(5000));
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.ResponseText(), "ok");
}

TEST_F(CurlLoadTest, AnAbortWhileCurlLoadsEndsTheTransferAtOnce) {
  Network& network = Network::Current();
  LoadGate gate(network);
  WebRequest request("GET", Server.Url("/never"));
  request.Send();
  request.Abort();
  EXPECT_TRUE(request.IsDone());
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "Request aborted");
  EXPECT_EQ(network.InFlight(), 0u);
  gate.Open();
  Steps(2);
  EXPECT_EQ(Server.Count("/never"), 0u);
}

TEST_F(CurlLoadTest, ALibraryThatDoesNotLoadEndsTheWaitingTransfersWithTheReason) {
  Network& network = Network::Current();
  network.SetLibraryLoader([] { throw std::runtime_error("libcurl could not be loaded: no such file"); });
  WebRequest request("GET", Server.Url("/a"));
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "libcurl could not be loaded: no such file");
  EXPECT_EQ(network.InFlight(), 0u);
  EXPECT_EQ(Server.Count("/a"), 0u);
}

}  // namespace
