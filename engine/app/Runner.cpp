/*
 * Picks between the headless runner linked in here and a windowed one opened with dlopen, handing
 * either the options that WithWindowAtRunStart returned. The loaded module stays open until the
 * windowed run returns, because the code being run lives in it.
 */
#include "engine/app/Runner.h"

#include <dlfcn.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

// The window runner's module, open while a windowed run goes.
class WindowRunner {
 public:
  // RTLD_NOW resolves the module's symbols up front, so an unresolved one fails here and not in
  // the middle of a run.
  WindowRunner() : _module(dlopen(WindowModuleFile, RTLD_NOW | RTLD_LOCAL)) {
    if (!_module) {
      throw std::runtime_error(std::string("The window runner could not be loaded: ") + dlerror());
    }
    _run = reinterpret_cast<WindowedRun*>(dlsym(_module.get(), WindowedRunSymbol));
    if (_run == nullptr) {
      // Throwing here still closes the module, since _module is already constructed.
      throw std::runtime_error(std::string("The window runner has no ") + WindowedRunSymbol + ": " +
                               WindowModuleFile + " does not belong to this program");
    }
  }

  int Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
          const WindowSettings& window) const {
    return _run(app, options, setup, window);
  }

 private:
  // unique_ptr skips its deleter for null, so a failed dlopen never reaches dlclose.
  struct Close {
    void operator()(void* module) const { dlclose(module); }
  };
  std::unique_ptr<void, Close> _module;
  WindowedRun* _run = nullptr;
};

}  // namespace

int Runner::Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
                const WindowSettings& window) {
  // Sanitizer runs end with _exit; line buffering keeps every printed line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const RunnerOptions runOptions = WithWindowAtRunStart(options, window);
  if (options.Headless) {
    return HeadlessRunner::Run(app, runOptions, setup);
  }
  if (options.Screenshot && options.Frames && *options.Frames == 0) {
    std::cerr << "--screenshot needs at least one frame\n";
    return 2;
  }
  // Only loading sits inside the try, so an exception from the run itself is not reported as a
  // load failure.
  std::optional<WindowRunner> runner;
  try {
    runner.emplace();
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return runner->Run(app, runOptions, setup, window);
}

}  // namespace Engine
