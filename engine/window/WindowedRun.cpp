
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <type_traits>

#include "engine/app/RunSession.h"
#include "engine/app/Runner.h"
#include "engine/app/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/DebugConsole.h"
#include "engine/window/DisplayCheck.h"
#include "engine/window/SdlInput.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"

namespace Engine {

namespace {

bool IsMouseEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
}

// The window's part around each frame: its events become input before the frame, the picture goes out
// after it, and the frame cap waits between frames on the real clock.
class WindowHost final : public FrameHost {
 public:
  WindowHost(Window& window, Runtime& runtime, const RunnerOptions& options)
      : _window(window),
        _runtime(runtime),
        _options(options),
        _input(runtime.Module<InputSystem>()),
        _renderer(runtime.Module<WindowRenderer>()) {}

  void BeforeFrame(bool last) override {
    _frameStart = SDL_GetPerformanceCounter();
    _sdlInput.BeginFrame(_input.State());
    int pointsWidth = 0;
    int pointsHeight = 0;
    SDL_GetWindowSize(_window.Handle(), &pointsWidth, &pointsHeight);
    const int width = _window.PixelWidth();
    const int height = _window.PixelHeight();
    const float scaleX = pointsWidth > 0 ? static_cast<float>(width) / static_cast<float>(pointsWidth) : 1.0f;
    const float scaleY =
        pointsHeight > 0 ? static_cast<float>(height) / static_cast<float>(pointsHeight) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      if (event.type == SDL_QUIT) {
        Application::Quit();
      }
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
        DebugConsole::Instance().Toggle();
      }
      // The console's window keeps the mouse to itself while the pointer is on it.
      if (IsMouseEvent(event) && DebugConsole::Instance().IsOpen() && ImGui::GetIO().WantCaptureMouse) {
        continue;
      }
      if (const auto translated = _sdlInput.Translate(event, scaleX, scaleY, width, height)) {
        _input.Queue(*translated);
      }
    }
    Screen::SetSize(width, height);
    if (_options.Screenshot && last && !Application::QuitRequested()) {
      _renderer.CaptureNextFrame(*_options.Screenshot);
      _captured = true;
    }
  }

  // Whether the last frame, the one --screenshot asks for, was drawn (a closed window ends the run sooner).
  bool Captured() const { return _captured; }

  void AfterFrame(bool last) override {
    _window.Swap();
    if (last || _runtime.GetClock().IsManual()) {
      return;
    }
    // The frame cap: wait out the rest of the frame between frames, never inside one.
    const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double remaining = 1.0 / fps - elapsed;
    if (remaining > 0.001) {
      SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
    }
  }

 private:
  Window& _window;
  Runtime& _runtime;
  const RunnerOptions& _options;
  InputSystem& _input;
  WindowRenderer& _renderer;
  SdlInput _sdlInput;
  std::uint64_t _frameStart = 0;
  bool _captured = false;
};

int RunWindowed(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
                const WindowSettings& settings) {
  try {
    DisplayCheck::RequireBeforeStart();
    RunnerOptions windowOptions = options;
    if (windowOptions.Screenshot && !windowOptions.Frames && !windowOptions.Seconds) {
      windowOptions.Frames = 1;
    }
    RunSession session(windowOptions);
    Window window(settings.Title, settings.Width, settings.Height);
    // A screenshot is taken on the manual clock, so the picture is the same every time.
    Runtime& runtime = session.Start(app, options.Screenshot.has_value());
    Screen::SetSize(window.PixelWidth(), window.PixelHeight());
    if (float dpi = 0.0f; SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
      Screen::SetDpi(dpi);
    }
    // The runtime and the renderer end before the window does, on every way out.
    struct EndBeforeWindow {
      RunSession& Session;
      WindowRenderer& Renderer;
      ~EndBeforeWindow() {
        Renderer.Detach();
        Session.End();
      }
    } end{session, runtime.Module<WindowRenderer>()};
    end.Renderer.Attach(window);
    setup();
    std::cout << "Close the window (or press Ctrl+C here) to quit; F1 opens the debug console." << std::endl;
    WindowHost host(window, runtime, session.Options());
    session.RunFrames(host);
    session.Finish();
    if (options.Screenshot && !host.Captured()) {
      Log::Error("The run ended before the frame --screenshot asks for; no picture was written");
      return 1;
    }
    return session.ExitStatus();
  } catch (const RunRefused& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const NoDisplay& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
}

}  // namespace

}  // namespace Engine

// What Runner::Run looks up when it loads this module.
extern "C" int TarnHollowRunWindowed(const Engine::AppIdentity& app, const Engine::RunnerOptions& options,
                                     const std::function<void()>& setup,
                                     const Engine::WindowSettings& window) {
  static_assert(std::is_same_v<decltype(TarnHollowRunWindowed), Engine::WindowedRun>);
  return Engine::RunWindowed(app, options, setup, window);
}
