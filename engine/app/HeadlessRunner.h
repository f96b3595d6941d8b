// Runs a scene without a window on the manual clock until --frames/--seconds or Application::Quit.
#pragma once

#include <functional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"

namespace Engine {

struct AppIdentity {
  std::string Identifier;
  std::string Version;
};

class HeadlessRunner {
 public:
  // Configures the application facts, makes the runtime, calls `setup` (which builds the first scene)
  // and runs frames. Returns the process exit status.
  static int Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup);

  // The number of frames --frames/--seconds ask for at `frameStep`, or 0 for no limit.
  static std::uint64_t FrameLimit(const RunnerOptions& options, double frameStep);
};

}  // namespace Engine
