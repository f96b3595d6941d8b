/*
 * Runs an application headless or in a window and returns its process exit code. Run applies the
 * window settings, loads the input script and picks the path; RunWindowed makes the window, the
 * runtime and its modules, calls the setup, and then loops over events, tick, swap and wait. Input
 * is queued before the tick of the same frame. The loop ends on a quit request, a frame limit or a
 * time limit.
 */
#include "engine/window/Runner.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "engine/app/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"
#include "engine/ui/DebugConsole.h"
#include "engine/window/SdlInput.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"

namespace Engine {

namespace {

// The input system, made before the first frame, replaying `script` when there is one.
void InstallInput(Runtime& runtime, std::optional<InputScript>& script) {
  InputSystem& input = runtime.Module<InputSystem>();
  if (script) {
    input.SetScript(std::move(*script));
    // An optional that was moved from still holds a value; the reset marks the script as handed
    // over.
    script.reset();
  }
}

bool IsMouseEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
}

}  // namespace

// The handlers keep a reference to `settings`, so it has to outlive the parsing of the command
// line.
void Runner::AddWindowOptions(CommandLine& commandLine, WindowSettings& settings) {
  commandLine.AddOption(
      "--safe-area", "L,R,T,B", "simulate a phone's safe-area insets in pixels",
      [&settings](std::string_view value) {
        float v[4] = {};
        std::size_t start = 0;
        for (int i = 0; i < 4; ++i) {
          const std::size_t comma = value.find(',', start);
          // A comma has to follow each of the first three numbers and none may follow the fourth:
          // "1,2,3" fails at i = 2, "1,2,3,4,5" at i = 3.
          if ((i < 3) == (comma == std::string_view::npos)) {
            throw UsageError("--safe-area expects four numbers: left,right,top,bottom");
          }
          // For the last number `comma` is npos, and substr cuts the oversized length at the end
          // of the text.
          const std::string_view part = value.substr(start, comma - start);
          const auto parsed = std::from_chars(part.data(), part.data() + part.size(), v[i]);
          // The whole part has to be a number, so "12px" is refused. The negated comparison
          // refuses NaN as well as negative values.
          if (part.empty() || parsed.ec != std::errc() || parsed.ptr != part.data() + part.size() ||
              !(v[i] >= 0.0f)) {
            throw UsageError("--safe-area expects four numbers of pixels, got '" + std::string(value) + "'");
          }
          start = comma + 1;
        }
        settings.Insets = {v[0], v[1], v[2], v[3]};
      });
  commandLine.AddFlag("--console", "open the debug console at start",
                      [&settings] { settings.ConsoleOpen = true; });
}

// Returns 2 for a script that does not load or for options that contradict each other, otherwise
// the result of the path taken.
int Runner::Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
                const WindowSettings& window) {
  // Sanitizer runs end with _exit; line buffering keeps every printed line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::optional<InputScript> script;
  Screen::SetSafeAreaInsets(window.Insets);
  DebugConsole::Instance().SetOpen(window.ConsoleOpen);
  if (options.InputFile) {
    try {
      script = InputScript::Load(*options.InputFile);
    } catch (const InputScriptError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
  }
  if (options.Headless) {
    if (options.Screenshot) {
      std::cerr << "--screenshot needs a window; leave out --headless\n";
      return 2;
    }
    // The runtime is looked up when the callback runs, not here, and the input is installed ahead
    // of the setup code.
    return HeadlessRunner::Run(app, options, [&setup, &script] {
      InstallInput(Runtime::Current(), script);
      setup();
    });
  }
  return RunWindowed(app, options, setup, window, script);
}

int Runner::RunWindowed(const AppIdentity& app, const RunnerOptions& options,
                        const std::function<void()>& setup, const WindowSettings& settings,
                        std::optional<InputScript>& script) {
  try {
    Application::Configure(app.Identifier, app.Version, options.DataDir);
    // Declared before the runtime, so it is destroyed after it, also when an exception unwinds.
    Window window(settings.Title, settings.Width, settings.Height);
    Screen::SetSize(window.PixelWidth(), window.PixelHeight());
    if (float dpi = 0.0f; SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
      Screen::SetDpi(dpi);
    }

    RuntimeOptions runtimeOptions;
    // A screenshot run is counted in frames: the manual clock also switches off the time limit and
    // the frame cap below.
    runtimeOptions.ManualClock = options.Screenshot.has_value();
    runtimeOptions.Seed = options.Seed.value_or(1);
    Runtime runtime(runtimeOptions);
    InstallInput(runtime, script);
    // The render model exists before the scene is set up: the window draws from it.
    runtime.Module<RenderModule>();
    InputSystem& input = runtime.Module<InputSystem>();
    WindowRenderer& renderer = runtime.Module<WindowRenderer>();
    renderer.Attach(window);
    setup();

    // 0 stands for no frame limit; a run limited in seconds on the real clock is ended by the time
    // check after the swap.
    std::uint64_t limit = options.Seconds && !runtimeOptions.ManualClock
                              ? 0
                              : HeadlessRunner::FrameLimit(options, runtimeOptions.FrameStep);
    if (options.Screenshot && limit == 0) {
      limit = 1;
    }
    SdlInput sdlInput;
    for (std::uint64_t frame = 0; limit == 0 || frame < limit; ++frame) {
      const std::uint64_t frameStart = SDL_GetPerformanceCounter();
      sdlInput.BeginFrame(input.State());
      SDL_Event event;
      int pointsWidth = 0;
      int pointsHeight = 0;
      SDL_GetWindowSize(window.Handle(), &pointsWidth, &pointsHeight);
      const int width = window.PixelWidth();
      const int height = window.PixelHeight();
      // Window size and drawable size differ on high-density displays: 800 points over 1600 pixels
      // give a scale of 2. A zero size falls back to 1.
      const float scaleX =
          pointsWidth > 0 ? static_cast<float>(width) / static_cast<float>(pointsWidth) : 1.0f;
      const float scaleY =
          pointsHeight > 0 ? static_cast<float>(height) / static_cast<float>(pointsHeight) : 1.0f;
      while (SDL_PollEvent(&event) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) {
          Application::Quit();
        }
        // Key repeats are skipped, so holding F1 toggles the console once.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
          DebugConsole::Instance().Toggle();
        }
        // The console's window keeps the mouse to itself while the pointer is on it.
        if (IsMouseEvent(event) && DebugConsole::Instance().IsOpen() && ImGui::GetIO().WantCaptureMouse) {
          continue;
        }
        if (const auto translated = sdlInput.Translate(event, scaleX, scaleY, width, height)) {
          input.Queue(*translated);
        }
      }
      // Tested before the tick, so a quit request does not cost another frame.
      if (Application::QuitRequested()) {
        break;
      }
      Screen::SetSize(width, height);
      // The last frame is the one captured: with a limit of 10 that is frame 9, counted from 0.
      if (options.Screenshot && frame + 1 == limit) {
        renderer.CaptureNextFrame(*options.Screenshot);
      }
      runtime.Tick();
      window.Swap();
      if (options.Seconds && !runtimeOptions.ManualClock &&
          Time::RealtimeSinceStartup() >= *options.Seconds) {
        break;
      }
      if (!runtimeOptions.ManualClock) {
        // The frame cap: wait out the rest of the frame between frames, never inside one.
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        // At 60 frames a second, a frame that took 5 ms leaves about 11.67 ms, and SDL_Delay gets
        // 11.
        const double remaining = 1.0 / fps - elapsed;
        if (remaining > 0.001) {
          SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
        }
      }
    }
    // The runtime quits while the renderer is still attached to the window.
    runtime.Quit();
    renderer.Detach();
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
  return 0;
}

}  // namespace Engine
