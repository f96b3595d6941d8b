/*
 * Reads the window flags into a WindowSettings and has them applied when a run starts. The flag
 * handlers write through a reference, so the settings must outlive the parsing.
 * WithWindowAtRunStart copies the values out, so call it after parsing.
 */
#include <charconv>
#include <string>
#include <string_view>

#include "engine/app/Runner.h"
#include "engine/platform/Screen.h"
#include "engine/ui/DebugConsole.h"

namespace Engine {

void Runner::AddWindowOptions(CommandLine& commandLine, WindowSettings& settings) {
  commandLine.AddOption(
      "--safe-area", "L,R,T,B", "simulate a phone's safe-area insets in pixels",
      [&settings](std::string_view value) {
        float v[4] = {};
        std::size_t start = 0;
        for (int i = 0; i < 4; ++i) {
          const std::size_t comma = value.find(',', start);
          // The first three numbers need a comma after them and the fourth must have none: "1,2,3"
          // fails at i = 2, "1,2,3,4,5" at i = 3.
          if ((i < 3) == (comma == std::string_view::npos)) {
            throw UsageError("--safe-area expects four numbers: left,right,top,bottom");
          }
          const std::string_view part = value.substr(start, comma - start);
          const auto parsed = std::from_chars(part.data(), part.data() + part.size(), v[i]);
          // Rejects leftovers such as "10px"; the negated comparison also turns away NaN, which "<
          // 0" would let through.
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

RunnerOptions Runner::WithWindowAtRunStart(RunnerOptions options, const WindowSettings& window) {
  // Goes in ahead of the hooks already listed.
  options.AtRunStart.insert(options.AtRunStart.begin(),
                            [insets = window.Insets, console = window.ConsoleOpen] {
                              Screen::SetSafeAreaInsets(insets);
                              DebugConsole::Instance().SetOpen(console);
                            });
  return options;
}

}  // namespace Engine
