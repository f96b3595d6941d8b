/*
 * Takes one session through start, scene setup, frames and finish, and turns each way it can end
 * into an exit status.
 */
#include "engine/app/HeadlessRunner.h"

#include <exception>
#include <iostream>

#include "engine/platform/Log.h"

namespace Engine {

int HeadlessRunner::Run(const AppIdentity& app, const RunnerOptions& options,
                        const std::function<void()>& setup) {
  if (options.Screenshot) {
    std::cerr << "--screenshot needs a window: this run has none\n";
    return 2;
  }
  try {
    RunSession session(options);
    Runtime& runtime = session.Start(app, true);
    setup();
    HeadlessHost host(runtime);
    session.RunFrames(host);
    session.Finish();
    return session.ExitStatus();
  } catch (const RunRefused& e) {
    // RunRefused is itself a std::exception, so its handler must come first or a refused run would
    // return 1.
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
}

}  // namespace Engine
