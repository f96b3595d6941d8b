// Runs as the runners make them: limits, refused options, recording and replay, and the headless clock
// against a slow loopback server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunSession.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;

const AppIdentity App{"com.tarnhollow.tests", "1.0.0"};

// A snapshot taken as the application quits, since the object is gone once the runner returns.
struct RunResult {
  std::uint64_t Frames = 0;
  double GameTime = 0.0;
  Vector3 Position;
  Vector3 Euler;
  Vector3 Scale;
};

// The engine constructs the behaviour, so a test cannot hand it a target directly. It must point
// at a live RunResult whenever a run with a Mover quits.
RunResult* result = nullptr;

// Moves with the held pointer and the frame's time, turns every frame, grows once per fixed step: its
// transform depends on every event and every step a run had.
class Mover final : public Behaviour {
 protected:
  void FixedUpdate() override {
    GetTransform().SetLocalScale(GetTransform().LocalScale() + Vector3(0.01f, 0, 0));
  }
  void Update() override {
    if (Input::GetMouseButton(0)) {
      const Vector2 at = Input::MousePosition();
      // A pointer held at (500, 800) for a 0.02 s frame moves it by (0.01, 0.016). A lost event or
      // a changed step therefore alters the position.
      GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                      Vector3(at.x, at.y, 0.0f) * (0.001f * Time::DeltaTime()));
    }
    GetTransform().Rotate({0.0f, 30.0f * Time::DeltaTime(), 0.0f});
  }
  void OnApplicationQuit() override {
    result->Frames = Time::FrameCount();
    result->GameTime = Time::GameTimeAsDouble();
    result->Position = GetTransform().LocalPosition();
    result->Euler = GetTransform().LocalEulerAngles();
    result->Scale = GetTransform().LocalScale();
  }
};

void MakeMover() {
  GameObject::Create("Mover").AddComponent<Mover>();
}

// Takes the options by value because it switches Headless on. It uses EXPECT since gtest's ASSERT
// cannot be used in a function that returns a value; after a failed run the result keeps its
// defaults.
RunResult RunHeadless(RunnerOptions options) {
  RunResult run;
  result = &run;
  options.Headless = true;
  EXPECT_EQ(HeadlessRunner::Run(App, options, MakeMover), 0);
  result = nullptr;
  return run;
}

// Holds no Runtime, unlike the engine fixture: the runner or session under test has to make its
// own.
class RunSessionTest : public ::testing::Test {
 protected:
  RunnerOptions Options() const {
    RunnerOptions options;
    // Each test gets its own directory, so saves and leftovers of one cannot reach another.
    options.DataDir = Dir.Path();
    return options;
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed on.
    std::ofstream(Dir / name, std::ios::binary) << text;
    return Dir / name;
  }

  TestSupport::TempDir Dir;
};

TEST_F(RunSessionTest, TheRunEndsAtWhicheverLimitComesFirst) {
  struct Case {
    std::optional<std::uint64_t> Frames;
    std::optional<double> Seconds;
    std::uint64_t Ran;
  };
  // At 60 frames per second 1.0 s is 60 frames and 0.5 s is 30, which comes before 100. Zero is a
  // real limit that runs no frame; an absent value means no limit.
  const Case cases[] = {
      {10, std::nullopt, 10}, {std::nullopt, 1.0, 60}, {10, 1.0, 10}, {100, 0.5, 30}, {0, 2.0, 0},
      {std::nullopt, 0.0, 0},
  };
  for (const Case& c : cases) {
    RunnerOptions options = Options();
    options.Frames = c.Frames;
    options.Seconds = c.Seconds;
    EXPECT_EQ(RunHeadless(options).Frames, c.Ran)
        << "frames " << c.Frames.value_or(0) << ", seconds " << c.Seconds.value_or(-1);
  }
}

// Notes what the loop tells a runner around each frame.
class NotingHost final : public FrameHost {
 public:
  void BeforeFrame(bool last) override { Before.push_back(last); }
  void AfterFrame(bool last) override { After.push_back(last); }
  std::vector<bool> Before;
  std::vector<bool> After;
};

TEST_F(RunSessionTest, OnTheManualClockTheLastFrameIsKnownBeforeItRuns) {
  // A screenshot is taken of the last frame, so the window has to know which one it is before drawing it.
  struct Case {
    std::optional<std::uint64_t> Frames;
    std::optional<double> Seconds;
    std::size_t Ran;
  };
  // 0.05 s is exactly 3 frames of 1/60 s, so the third must be recognised as the last although it
  // ends right on the limit. In the final case the time limit comes before the five frames.
  for (const Case& c : {Case{3, std::nullopt, 3}, Case{std::nullopt, 0.05, 3}, Case{5, 0.05, 3}}) {
    RunnerOptions options = Options();
    options.Frames = c.Frames;
    options.Seconds = c.Seconds;
    RunSession session(options);
    session.Start(App, true);
    NotingHost host;
    session.RunFrames(host);
    session.Finish();
    // Both callbacks must see false, false, true: one call per frame and the flag on the last one
    // alone.
    std::vector<bool> expected(c.Ran, false);
    expected.back() = true;
    EXPECT_EQ(host.Before, expected);
    EXPECT_EQ(host.After, expected);
  }
}

// Every case must be refused before the set-up callback runs, with status 2 and a message holding
// each listed fragment. The fragments name the option or file and the reason, so a user can find
// the mistake.
TEST_F(RunSessionTest, OptionsARunCannotHonourAreRefusedWithStatusTwoAndTheReason) {
  struct Case {
    const char* Name;
    std::function<void(RunnerOptions&)> Set;
    std::vector<std::string> Says;
  };
  const Case cases[] = {
      {"screenshot without a window", [](RunnerOptions& o) { o.Screenshot = "shot.png"; }, {"--screenshot"}},
      {"malformed input",
       [this](RunnerOptions& o) {
         // Entries are counted from 1 in the message, and the event lacks its y.
         o.InputFile = Write("bad.json", R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1}]})");
       },
       {"bad.json", "entry 1", "missing \"y\""}},
      {"bad step",
       [this](RunnerOptions& o) {
         // The first step is valid and the second negative, so the message has to point at step 2.
         o.InputFile = Write("steps.json", R"({"steps": [0.1, -1], "events": []})");
       },
       {"steps.json", "step 2", "seconds"}},
      {"missing input", [this](RunnerOptions& o) { o.InputFile = Dir / "none.json"; }, {"none.json", "read"}},
      {"number out of range in a position",
       [this](RunnerOptions& o) {
         // 1e999 is well-formed JSON but beyond a double's range of about 1.8e308; it must be
         // reported, not read as infinity.
         o.InputFile =
             Write("huge.json", R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1e999, "y": 1}]})");
       },
       {"huge.json", "1e999"}},
      {"number out of range in a step",
       [this](RunnerOptions& o) {
         o.InputFile = Write("huge-step.json", R"({"steps": [-1e999], "events": []})");
       },
       {"huge-step.json", "1e999"}},
      {"a device", [](RunnerOptions& o) { o.InputFile = "/dev/zero"; }, {"/dev/zero", "not a regular file"}},
      {"a directory", [this](RunnerOptions& o) { o.InputFile = Dir.Path(); }, {"not a regular file"}},
      {"a FIFO with no writer",
       [this](RunnerOptions& o) {
         // Opening a FIFO to read normally blocks until a writer comes, so a run that opened it
         // before looking at its kind could hang here instead of failing.
         ASSERT_EQ(::mkfifo((Dir / "fifo").c_str(), 0600), 0);
         o.InputFile = Dir / "fifo";
       },
       {"fifo", "not a regular file"}},
      {"a file past the size limit",
       [this](RunnerOptions& o) {
         const auto path = Write("big.json", R"({"events": []})");
         // Grows a valid script to one byte over the limit of 4 * 1024 * 1024 = 4194304 without
         // writing the data out.
         std::filesystem::resize_file(path, InputScript::MaxFileBytes + 1);
         o.InputFile = path;
       },
       {"big.json", "larger than 4194304 bytes"}},
      {"unwritable recording",
       [this](RunnerOptions& o) { o.RecordFile = Dir / "no" / "such" / "rec.json"; },
       {"rec.json", "written"}},
      {"a FIFO as the recording",
       [this](RunnerOptions& o) {
         // For writing the danger is the mirror image: the open would wait for a reader.
         ASSERT_EQ(::mkfifo((Dir / "rec-fifo").c_str(), 0600), 0);
         o.RecordFile = Dir / "rec-fifo";
       },
       {"rec-fifo", "not a regular file"}},
  };
  for (const Case& c : cases) {
    RunnerOptions options = Options();
    options.Headless = true;
    // Keeps the run short should an option be accepted by mistake.
    options.Frames = 3;
    // Set comes after the defaults so it can replace them, and before the capture so that its own
    // set-up stays out of the captured text.
    c.Set(options);
    bool setUp = false;
    testing::internal::CaptureStderr();
    const int status = HeadlessRunner::Run(App, options, [&setUp] { setUp = true; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.Name;
    EXPECT_FALSE(setUp) << c.Name;
    for (const std::string& part : c.Says) {
      EXPECT_NE(err.find(part), std::string::npos) << c.Name << ": " << err;
    }
  }
}

// Status 1 sets an unusable environment apart from the status 2 of refused options. Again the
// set-up callback must not have run.
TEST_F(RunSessionTest, ADataDirectoryThatCannotBeUsedStopsTheRunWithStatusOne) {
  // One plain file serves two cases: as the data directory itself, and as the parent of one that
  // cannot be made.
  Write("plain", "x");
  struct Case {
    const char* Name;
    std::filesystem::path DataDir;
    std::vector<std::string> Says;
  };
  const Case cases[] = {
      {"a file",
       Dir / "plain",
       {"cannot use the data directory " + (Dir / "plain").string(), "Not a directory"}},
      {"below a file, so it cannot be made",
       Dir / "plain" / "data",
       {"cannot use the data directory " + (Dir / "plain" / "data").string(), "cannot create it"}},
      // Nothing can be created in /proc, not even by root.
      {"one that cannot be written", "/proc", {"cannot use the data directory /proc: cannot write in it"}},
  };
  for (const Case& c : cases) {
    RunnerOptions options = Options();
    options.Headless = true;
    options.Frames = 3;
    options.DataDir = c.DataDir;
    bool setUp = false;
    testing::internal::CaptureStderr();
    const int status = HeadlessRunner::Run(App, options, [&setUp] { setUp = true; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.Name;
    EXPECT_FALSE(setUp) << c.Name;
    for (const std::string& part : c.Says) {
      EXPECT_NE(err.find(part), std::string::npos) << c.Name << ": " << err;
    }
  }
}

TEST_F(RunSessionTest, TheStartRemovesTemporaryFilesThatCrashedWritersLeft) {
  // Beyond any pid_max: a writer that is gone.
  const auto stale = Files::TemporaryNameFor(Dir / "Save.data", 99999999, 1);
  // Carries this process's id, so its writer counts as alive and the file must survive the
  // clean-up.
  const auto live = Files::TemporaryNameFor(Dir / "Save.data", static_cast<long>(::getpid()), 2);
  // Write puts the directory in front itself, so it gets just the file name.
  Write(stale.filename().string(), "half");
  Write(live.filename().string(), "in progress");
  RunnerOptions options = Options();
  options.Frames = 1;
  RunHeadless(options);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
}

// A window's run as the window makes it: events queued before each frame, frames of uneven length.
class WindowLikeHost final : public FrameHost {
 public:
  explicit WindowLikeHost(InputSystem& input) : _input(input) {}
  void BeforeFrame(bool) override {
    ++_frame;
    const Vector2 at(static_cast<float>(_random.Range(0, 540)), static_cast<float>(_random.Range(0, 960)));
    // Of every seven frames the pointer goes down on the 2nd and up on the 5th, so it is held for
    // three: frames 2 to 4, 9 to 11 and so on. The rest are moves, some with the button held and
    // some without.
    if (_frame % 7 == 2) {
      _input.Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, at));
    } else if (_frame % 7 == 5) {
      _input.Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, at));
    } else {
      _input.Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, at));
    }
  }

 private:
  InputSystem& _input;
  // A generator of its own with a fixed seed gives the same events on each execution of the test.
  Engine::Random _random{7};
  int _frame = 0;
};

// Makes a run from a script of steps plus events queued by the host, records both, then replays
// the recording without that host. No frame or time limit is set, so the 90 steps decide the
// length of both runs.
TEST_F(RunSessionTest, ARecordedRunReplaysHeadlessToTheSameTransforms) {
  // Uneven frame steps, as a window's real clock gives them.
  Engine::Random random(11);
  std::string steps;
  for (int i = 0; i < 90; ++i) {
    if (i > 0) {
      steps += ',';
    }
    // Steps lie between 0.004 and 0.054 s, so a frame may take no fixed step or several, and a
    // replay at a constant rate would give different transforms.
    steps += std::to_string(0.004 + 0.05 * random.Value());
  }
  RunnerOptions recorded = Options();
  recorded.InputFile = Write("clock.json", R"({"steps": [)" + steps + R"(], "events": []})");
  recorded.RecordFile = Dir / "session.json";
  RunResult original;
  // Set by hand because this run drives the session directly and does not pass through
  // RunHeadless.
  result = &original;
  {
    // The block ends the session before the replay creates its own.
    RunSession session(recorded);
    Runtime& runtime = session.Start(App, false);
    // Needs the runtime that Start has just made, and must come before the first frame so the
    // mover sees all of them.
    MakeMover();
    WindowLikeHost host(runtime.Module<InputSystem>());
    session.RunFrames(host);
    session.Finish();
  }
  result = nullptr;
  ASSERT_EQ(original.Frames, 90u);

  RunnerOptions replay = Options();
  replay.InputFile = Dir / "session.json";
  const RunResult replayed = RunHeadless(replay);
  EXPECT_EQ(replayed.Frames, original.Frames);
  // Compared exactly, without a tolerance: a recording that rounded its steps or positions would
  // drift and fail here.
  EXPECT_EQ(replayed.GameTime, original.GameTime);
  EXPECT_EQ(replayed.Position, original.Position);
  EXPECT_EQ(replayed.Euler, original.Euler);
  EXPECT_EQ(replayed.Scale, original.Scale);
  // The pointer was held for part of the run, so the position shows the replayed events.
  EXPECT_NE(original.Position, Vector3());
}

TEST_F(RunSessionTest, TheNetworkStartsBeforeTheFirstFrame) {
  RunnerOptions options = Options();
  options.Frames = 1;
  bool present = false;
  EXPECT_EQ(
      HeadlessRunner::Run(App, options,
                          [&present] { present = Runtime::Current().FindModule<Net::Network>() != nullptr; }),
      0);
  EXPECT_TRUE(present);
}

// A post that timed out keeps DoneAt at -1 and Status at 0, which the checks on the log would
// catch.
struct Exchange {
  double SentAt = 0.0;
  double DoneAt = -1.0;
  long Status = 0;
};
std::vector<Exchange>* exchanges = nullptr;

// Posts, waits for the answer up to a game-clock time-out of 5 s, pauses 10 s, and again.
class Poster final : public Behaviour {
 public:
  std::string Url;

 protected:
  // Url is assigned after AddComponent returns, which works because Start does not run until a
  // frame does.
  void Start() override { StartRoutine(Post()); }

 private:
  Routine Post() {
    for (;;) {
      Net::WebRequest request("POST", Url);
      request.SetBody("batch");
      Exchange exchange;
      exchange.SentAt = Time::GameTimeAsDouble();
      request.Send();
      // The references stay valid while the routine is suspended, since request and exchange live
      // in its coroutine frame. The wait ends on an answer or after 5 s of game time, whichever is
      // first.
      co_await WaitWhile([&request, &exchange] {
        return !request.IsDone() && Time::GameTimeAsDouble() - exchange.SentAt < 5.0;
      });
      // Asked again because the wait may have ended by the time-out; both outcomes are logged.
      if (request.IsDone()) {
        exchange.DoneAt = Time::GameTimeAsDouble();
        exchange.Status = request.ResponseCode();
      }
      exchanges->push_back(exchange);
      co_await WaitForSeconds(10.0f);
    }
  }
};

// The server takes 200 ms of real time per answer. A headless loop that ran freely could pass the
// 300 frames of the 5 s time-out in less than that, and the posts would fail on the game clock
// though the server was well.
TEST_F(RunSessionTest, AHeadlessRunKeepsItsGameClockLevelWithASlowServer) {
  TestSupport::LoopbackServer server;
  server.Script("/batch", {{200, "ok", false, std::chrono::milliseconds(200)}});
  std::vector<Exchange> log;
  exchanges = &log;
  RunnerOptions options = Options();
  options.Headless = true;
  // Leaves room for three posts: a fourth would be due at about 30.6 s.
  options.Seconds = 25.0;
  const std::string url = server.Url("/batch");
  EXPECT_EQ(HeadlessRunner::Run(App, options,
                                [&url] { GameObject::Create("Poster").AddComponent<Poster>().Url = url; }),
            0);
  exchanges = nullptr;
  // Sent at about 0, 10.2 and 20.4 s of game time, each answered well inside its 5 s time-out.
  ASSERT_EQ(log.size(), 3u);
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].Status, 200) << "post " << i;
    EXPECT_GT(log[i].DoneAt, log[i].SentAt) << "post " << i;
    EXPECT_LT(log[i].DoneAt - log[i].SentAt, 5.0) << "post " << i;
    if (i > 0) {
      // The gap is the 10 s pause plus the time waited for the answer, which the time-out keeps
      // below 5 s.
      EXPECT_GE(log[i].SentAt - log[i - 1].SentAt, 10.0) << "post " << i;
      EXPECT_LT(log[i].SentAt - log[i - 1].SentAt, 15.0) << "post " << i;
    }
  }
  // The server's own count shows that no post was sent twice.
  EXPECT_EQ(server.Count("/batch"), 3u);
}

}  // namespace
