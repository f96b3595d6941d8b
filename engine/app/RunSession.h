// One run as both runners make it from the options they share: the application facts, the runtime on its
// clock, the modules every run has (input, the render model, the network), the replayed and the recorded
// input, and the one frame loop of windowed and headless runs.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/app/StopSignals.h"
#include "engine/input/InputScript.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataDirectoryLock.h"

namespace Engine {

struct AppIdentity {
  std::string Identifier;
  std::string Version;
};

// A run that cannot start as asked (exit status 2); the message says why.
class RunRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a runner does around each frame of the loop.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Before the frame; `last` when the limits end the run with it (known ahead on the manual clock only).
  virtual void BeforeFrame(bool last) { (void)last; }
  // After the frame; `last` when it ended the run.
  virtual void AfterFrame(bool last) { (void)last; }
};

class RunSession {
 public:
  // Reads --input and opens --record; throws RunRefused naming the file (and for a malformed timeline the
  // entry and the reason). From here on SIGINT and SIGTERM end the run through its normal quit.
  explicit RunSession(RunnerOptions options);
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // Headless runs and replays of recorded steps run on the manual clock.
  bool NeedsManualClock() const;
  // Configures the application, checks that its data directory can be written (throws FileError saying why,
  // exit status 1) and removes the temporary files crashed writers left there, makes the runtime (on the
  // manual clock when asked or needed) and the modules every run has, starts replaying and recording and
  // does what the flags ask of the run. The scene is set up after this.
  Runtime& Start(const AppIdentity& app, bool manualClock);
  // Frames until --frames or --seconds, whichever limit comes first, or until Application::Quit or a
  // stop signal (which quits the application the same way).
  void RunFrames(FrameHost& host);
  // Sends OnApplicationQuit, then writes the recording; throws std::runtime_error when it cannot.
  void Finish();
  // The runtime and its modules go now (the window runner ends them before its window closes).
  void End();

  const RunnerOptions& Options() const { return _options; }
  // The process status of a run that ended as asked: 0, or 128 + the signal that stopped it.
  int ExitStatus() const { return StopSignals::ExitStatus(); }

 private:
  bool LimitReached(std::uint64_t frames, double seconds) const;

  // First, so that a signal during the set-up is noted too.
  StopSignals _signals;
  RunnerOptions _options;
  // The data directory's, taken at Start (a FileError, exit status 1, while another program holds it) and
  // kept until the session is gone: after the runtime, whose end may still save.
  std::optional<DataDirectoryLock> _dataLock;
  std::optional<InputScript> _script;
  std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
