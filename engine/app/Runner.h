// The entry point executables call after parsing their command line: a window (SDL2, OpenGL 3.3, Dear ImGui)
// on the real clock, or with --headless the headless runner on the manual clock; both make the same
// modules and run the same frame loop. --input replays a timeline or a recording (a malformed one stops
// the program at start with status 2), --record FILE writes one; --screenshot FILE writes the last frame
// as a PNG (the window then runs on the manual clock, so the picture is the same every time). The window
// runner is a module of its own (engine/window), loaded only by a windowed run, so that a headless run
// never loads SDL2 or OpenGL and their libraries.
#pragma once

#include <functional>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Screen.h"

namespace Engine {

struct WindowSettings {
  std::string Title = "Tarn Hollow";
  int Width = 540;
  int Height = 960;
  // Simulated phone insets in pixels (notch, gesture bar); none by default.
  SafeAreaInsets Insets;
  bool ConsoleOpen = false;
};

class Runner {
 public:
  // Adds the window's own options to an executable's command line: --safe-area L,R,T,B (simulated insets in
  // pixels) and --console (the debug console open at start).
  static void AddWindowOptions(CommandLine& commandLine, WindowSettings& settings);

  // `options` with the window's insets and console set as the run starts, before the scene: they belong
  // to the run. Both the desktop's and the browser's runners start their runs with it.
  static RunnerOptions WithWindowAtRunStart(RunnerOptions options, const WindowSettings& window);

  // Returns the process exit status; 1 when a windowed run cannot load the window runner (the reason on
  // stderr).
  static int Run(const AppIdentity& app, const RunnerOptions& options, const std::function<void()>& setup,
                 const WindowSettings& window = {});
};

// The window runner's entry point, which its module defines under WindowedRunSymbol.
using WindowedRun = int(const AppIdentity& app, const RunnerOptions& options,
                        const std::function<void()>& setup, const WindowSettings& window);
inline constexpr const char* WindowedRunSymbol = "TarnHollowRunWindowed";
// The module's file, found through the executable's run path.
inline constexpr const char* WindowModuleFile = "libtarnhollow_window.so";

}  // namespace Engine
