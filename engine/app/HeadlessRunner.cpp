#include "engine/app/HeadlessRunner.h"

#include <cmath>
#include <exception>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Engine {

std::uint64_t HeadlessRunner::FrameLimit(const RunnerOptions& options, double frameStep) {
  if (options.Frames) {
    return *options.Frames;
  }
  if (options.Seconds) {
    return static_cast<std::uint64_t>(std::ceil(*options.Seconds / frameStep - 1e-9));
  }
  return 0;
}

int HeadlessRunner::Run(const AppIdentity& app, const RunnerOptions& options,
                        const std::function<void()>& setup) {
  try {
    Application::Configure(app.Identifier, app.Version, options.DataDir);
    RuntimeOptions runtimeOptions;
    runtimeOptions.ManualClock = true;
    runtimeOptions.Seed = options.Seed.value_or(1);
    Runtime runtime(runtimeOptions);
    setup();
    const std::uint64_t limit = FrameLimit(options, runtimeOptions.FrameStep);
    for (std::uint64_t frame = 0; (limit == 0 || frame < limit) && !Application::QuitRequested(); ++frame) {
      runtime.Tick();
    }
    runtime.Quit();
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
  return 0;
}

}  // namespace Engine
