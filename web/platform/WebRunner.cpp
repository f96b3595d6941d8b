// Runner on the web: a run in the page's canvas, its frames driven by the browser's animation frames
// (emscripten_set_main_loop) on the real clock. Runner::Run sets the run up and returns; the run then lives
// in the main loop until the application quits. Query parameters of the page become the command line
// (shell.html), so the flags mean what they mean on the desktop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/app/RunSession.h"
#include "engine/app/Runner.h"
#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "web/platform/WebCanvas.h"
#include "web/platform/WebInput.h"
#include "web/platform/WebRenderer.h"
#include "web/platform/WebStorage.h"

namespace Engine {

namespace {

// What the page's scripts read (Module.thFrames): frames drawn, when the first one ended (performance.now),
// each frame's own time and end, the frames in which the engine saw a touch, and the wasm heap's peak.
// clang-format off
EM_JS(void, ReportFrame, (double start, double end, int touches), {
  const s = Module.thFrames ||
            (Module.thFrames = {count: 0, first: 0, work: [], at: [], touchFrames: 0, heapPeak: 0});
  if (s.count === 0) s.first = end;
  s.count++;
  if (touches > 0) s.touchFrames++;
  s.heapPeak = Math.max(s.heapPeak, HEAPU8.length);
  s.work.push(end - start);
  s.at.push(end);
  if (s.work.length > 4000) { s.work.shift(); s.at.shift(); }
});
// clang-format on

// clang-format off
EM_JS(void, Vibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

// How long a one-shot haptic of `type` buzzes where the device only has a plain vibrator.
int VibrationMilliseconds(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
    case HapticTypes::LightImpact:
    case HapticTypes::SoftImpact:
      return 10;
    case HapticTypes::MediumImpact:
    case HapticTypes::Success:
      return 20;
    case HapticTypes::HeavyImpact:
    case HapticTypes::RigidImpact:
    case HapticTypes::Warning:
      return 35;
    case HapticTypes::Failure:
      return 50;
    case HapticTypes::None:
      return 0;
  }
  return 0;
}

// One browser run: the session, the canvas and what feeds it, alive from Runner::Run until the
// application quits.
class WebRun {
 public:
  WebRun(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup)
      : _session(options), _canvas("#canvas") {
    Runtime& runtime = _session.Start(app, false);
    _runtime = &runtime;
    Screen::SetSize(_canvas.PixelWidth(), _canvas.PixelHeight());
    // CSS assumes 96 pixels per inch at a ratio of 1.
    Screen::SetDpi(static_cast<float>(96.0 * _canvas.PixelRatio()));
    _input.emplace(_canvas, runtime.Module<InputSystem>());
    _storage.emplace(Application::PersistentDataPath());
    runtime.Module<Web::WebRenderer>().Attach(_canvas);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
    emscripten_set_beforeunload_callback(this, &OnLeave);
    setup();
  }

  ~WebRun() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    _runtime->Module<Web::WebRenderer>().Detach();
    _input.reset();
    _session.End();
  }

  // One frame; false once the application has quit.
  bool Frame() {
    const double start = emscripten_performance_now();
    if (_canvas.FitToPage()) {
      Screen::SetSize(_canvas.PixelWidth(), _canvas.PixelHeight());
    }
    if (!Application::QuitRequested()) {
      _runtime->Tick();
      PlayHaptics();
      _storage->AfterFrame();
      const auto touches = static_cast<int>(_runtime->Module<InputSystem>().State().Touches().size());
      ReportFrame(start, emscripten_performance_now(), touches);
    }
    if (Application::QuitRequested()) {
      Finish();
      return false;
    }
    return true;
  }

  // The application's quit, once: every quit callback runs (the event kit stores what it has not sent),
  // then the data directory goes to IndexedDB.
  void Finish() {
    if (_finished) {
      return;
    }
    _finished = true;
    _session.Finish();
    _storage->Flush();
  }

 private:
  // The haptics played during the frame, on the browser's vibrator where it has one.
  void PlayHaptics() {
    const auto& played = Haptics::Current().Played();
    if (played.size() < _hapticsSeen) {
      _hapticsSeen = 0;
    }
    for (std::size_t i = _hapticsSeen; i < played.size(); ++i) {
      const PlayedHaptic& h = played[i];
      const int ms = h.Continuous ? static_cast<int>(h.Duration * 1000.0f) : VibrationMilliseconds(h.Type);
      if (ms > 0) {
        Vibrate(ms);
      }
    }
    _hapticsSeen = played.size();
  }

  // A hidden page gets no animation frames: the application is told it pauses, what is stored is saved now
  // and the loop pauses. Shown again, the loop resumes and the application is told; the first frame's step
  // is capped by the engine's maximum frame time.
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    if (e->hidden) {
      run._runtime->GetWorld().SendApplicationPause(true);
      run._storage->Flush();
      emscripten_pause_main_loop();
    } else {
      emscripten_resume_main_loop();
      run._runtime->GetWorld().SendApplicationPause(false);
    }
    return EM_FALSE;
  }

  // The page is being left (closed, reloaded, navigated away): the application quits as a closed window
  // does on the desktop, and the sync to IndexedDB starts before the page goes.
  static const char* OnLeave(int, const void*, void* user) {
    Application::Quit();
    static_cast<WebRun*>(user)->Finish();
    return nullptr;
  }

  RunSession _session;
  Web::WebCanvas _canvas;
  Runtime* _runtime = nullptr;
  std::optional<Web::WebInput> _input;
  std::optional<Web::WebStorage> _storage;
  std::size_t _hapticsSeen = 0;
  bool _finished = false;
};

void RunFrame(void* user) {
  auto* run = static_cast<WebRun*>(user);
  bool going = false;
  try {
    going = run->Frame();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  if (!going) {
    emscripten_cancel_main_loop();
    // The loop owned the run since Runner::Run handed it over.
    std::unique_ptr<WebRun> end(run);
  }
}

}  // namespace

int Runner::Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
                const WindowSettings& window) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The debug console is desktop-only: never open in a page.
  WindowSettings page = window;
  page.ConsoleOpen = false;
  const RunnerOptions runOptions = WithWindowAtRunStart(options, page);
  if (options.Headless) {
    return HeadlessRunner::Run(app, runOptions, setup);
  }
  if (options.Screenshot || options.RecordFile) {
    std::cerr << "--screenshot and --record are not available in the browser\n";
    return 2;
  }
  std::unique_ptr<WebRun> run;
  try {
    run = std::make_unique<WebRun>(app, runOptions, setup);
  } catch (const RunRefused& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
  // From here the browser's main loop owns the run; RunFrame ends it when the application quits.
  emscripten_set_main_loop_arg(&RunFrame, run.release(), 0, EM_FALSE);
  return 0;
}

}  // namespace Engine
