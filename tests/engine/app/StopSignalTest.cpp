// SIGINT and SIGTERM end a run through its normal quit with the status a shell expects, a second one ends
// the process at once; and a headless run that sets no limit stops at its program's default length.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunSession.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;

const AppIdentity App{"com.tarnhollow.tests", "1.0.0"};

struct Seen {
  std::uint64_t QuitAtFrame = 0;
  int Quits = 0;
};

Seen* seen = nullptr;

// The frame at which a run that nothing else ends quits, so that a missing limit fails rather than hangs.
constexpr std::uint64_t Backstop = 600;

// Raises `signal` in the Update of frame `frame` (0: never); notes when the application quits.
class Raiser final : public Behaviour {
 public:
  Raiser(int signal, std::uint64_t frame) : _signal(signal), _frame(frame) {}

 protected:
  void Update() override {
    if (Time::FrameCount() == _frame) {
      std::raise(_signal);
    }
    if (Time::FrameCount() == Backstop) {
      Application::Quit();
    }
  }
  void OnApplicationQuit() override {
    seen->QuitAtFrame = Time::FrameCount();
    ++seen->Quits;
  }

 private:
  int _signal;
  std::uint64_t _frame;
};

class StopSignalTest : public ::testing::Test {
 protected:
  RunnerOptions Options() const {
    RunnerOptions options;
    options.Headless = true;
    options.DataDir = Dir.Path();
    return options;
  }
  // A headless run of a Raiser; its status.
  int Run(const RunnerOptions& options, int signal, std::uint64_t frame) {
    seen = &Seen_;
    const int status =
        HeadlessRunner::Run(App, options, [=] { GameObject::Create("Raiser").AddComponent<Raiser>(signal, frame); });
    seen = nullptr;
    return status;
  }

  TestSupport::TempDir Dir;
  Seen Seen_;
};

TEST_F(StopSignalTest, ASignalEndsTheRunAfterItsFrameThroughTheApplicationsQuit) {
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    SCOPED_TRACE(signal);
    Seen_ = {};
    // No limit: the signal ends this run long before the backstop.
    EXPECT_EQ(Run(Options(), signal, 5), status);
    EXPECT_EQ(Seen_.Quits, 1);
    EXPECT_EQ(Seen_.QuitAtFrame, 5u);
  }
}

TEST_F(StopSignalTest, ARunWithoutASignalEndsWithStatusZeroAfterOne) {
  RunnerOptions options = Options();
  options.Frames = 3;
  EXPECT_EQ(Run(options, SIGINT, 2), 130);
  // The next run starts without the last one's signal.
  EXPECT_EQ(Run(options, SIGINT, 0), 0);
  EXPECT_EQ(Seen_.QuitAtFrame, 3u);
}

TEST_F(StopSignalTest, ASecondSignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        RunSession session(Options());
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

void Ignore(int) {}

TEST_F(StopSignalTest, TheHandlersFoundBeforeARunAreBackAfterIt) {
  struct sigaction mine {};
  mine.sa_handler = Ignore;
  struct sigaction before {};
  sigaction(SIGINT, &mine, &before);
  {
    RunSession session(Options());
    struct sigaction during {};
    sigaction(SIGINT, nullptr, &during);
    EXPECT_NE(during.sa_handler, Ignore);
  }
  struct sigaction after {};
  sigaction(SIGINT, &before, &after);
  EXPECT_EQ(after.sa_handler, Ignore);
}

TEST_F(StopSignalTest, AHeadlessRunThatSetsNoLimitStopsAtTheDefaultLength) {
  const std::filesystem::path recording = Dir.Path() / "recording.json";
  std::ofstream(recording) << R"({"steps": [0.02, 0.02, 0.02, 0.02], "events": []})";
  struct Case {
    const char* What;
    std::optional<std::uint64_t> Frames;
    bool Replay;
    std::uint64_t Ran;
  };
  const Case cases[] = {
      {"no limit", std::nullopt, false, 30},
      {"--frames", 10, false, 10},
      {"a replayed recording", std::nullopt, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    RunnerOptions options = Options();
    options.HeadlessSeconds = 0.5;
    options.Frames = c.Frames;
    if (c.Replay) {
      options.InputFile = recording;
    }
    Seen_ = {};
    EXPECT_EQ(Run(options, SIGINT, 0), 0);
    EXPECT_EQ(Seen_.QuitAtFrame, c.Ran);
  }
}

}  // namespace
