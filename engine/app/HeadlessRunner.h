// Runs a scene without a window on the manual clock until --frames/--seconds (or the program's default
// length), Application::Quit or SIGINT/SIGTERM. While HTTP transfers are in flight, frames wait between
// them for the transfers, so game time never runs ahead of the network; idle frames follow one another at
// once.
#pragma once

#include <functional>

#include "engine/app/RunSession.h"
#include "engine/platform/CommandLine.h"

namespace Engine {

class HeadlessRunner {
 public:
  // Configures the application facts, makes the runtime, calls `setup` (which builds the first scene)
  // and runs frames. Returns the process exit status: 2 when the options cannot be honoured without a
  // window or the input file is malformed (the reason on stderr), 1 when the run fails, 128 + the signal
  // when SIGINT or SIGTERM ended it.
  static int Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup);
};

// The headless runner's part around each frame.
class HeadlessHost final : public FrameHost {
 public:
  explicit HeadlessHost(Runtime& runtime) : _runtime(runtime) {}
  void AfterFrame(bool last) override {
    if (!last) {
      _runtime.WaitForRealTime();
    }
  }

 private:
  Runtime& _runtime;
};

}  // namespace Engine
