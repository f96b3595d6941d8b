/*
 * Looks for a visible display in two steps, from the environment before SDL starts and from the
 * driver it picked afterwards. Each check returns a reason or nothing, and RequireBeforeStart
 * wraps the first one's reason in the full message and throws it.
 */
#include "engine/window/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

namespace Engine {

namespace {

// An empty variable counts as unset.
bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

bool IsInvisible(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

}  // namespace

std::optional<std::string> DisplayCheck::BeforeStart(const char* display, const char* waylandDisplay,
                                                     const char* videoDriver) {
  // Comes before the display variables: "dummy" is refused even with DISPLAY set, while "x11"
  // passes the next test without one.
  if (Set(videoDriver) && IsInvisible(videoDriver)) {
    return "SDL_VIDEODRIVER=" + std::string(videoDriver) + " shows no window";
  }
  if (Set(videoDriver) || Set(display) || Set(waylandDisplay)) {
    return std::nullopt;
  }
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::optional<std::string> DisplayCheck::AfterStart(const char* pickedDriver) {
  if (pickedDriver == nullptr) {
    return "SDL found no video driver";
  }
  // SDL can fall back to such a driver although the environment looked fine.
  if (IsInvisible(pickedDriver)) {
    return "SDL could only start its " + std::string(pickedDriver) + " video driver, which shows no window";
  }
  return std::nullopt;
}

std::string DisplayCheck::Message(const std::string& reason) {
  return "No display for a window: " + reason +
         ". Run with --headless, or on a virtual display: xvfb-run -a <program> [options]";
}

void DisplayCheck::RequireBeforeStart() {
  if (const auto reason = BeforeStart(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                      std::getenv("SDL_VIDEODRIVER"))) {
    throw NoDisplay(Message(*reason));
  }
}

}  // namespace Engine
