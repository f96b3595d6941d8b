// Whether a window can be shown: a windowed run without a display would otherwise run unseen in SDL's
// offscreen fallback for ever.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

// No display for a window; the message says what to do instead (exit status 1).
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DisplayCheck {
 public:
  // Before SDL starts, from the environment's DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER (null when
  // unset): why there is no display, or nothing. A driver asked for by name other than the invisible ones
  // is left to SDL.
  static std::optional<std::string> BeforeStart(const char* display, const char* waylandDisplay,
                                                const char* videoDriver);
  // Once SDL runs, from the driver it picked: why that shows nothing, or nothing.
  static std::optional<std::string> AfterStart(const char* pickedDriver);
  // The whole message for a reason, naming the ways out.
  static std::string Message(const std::string& reason);
  // Throws NoDisplay when the environment has no display.
  static void RequireBeforeStart();
};

}  // namespace Engine
