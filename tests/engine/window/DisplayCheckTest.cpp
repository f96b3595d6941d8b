/*
 * Passes display settings and driver names to the display check as plain arguments, so the results
 * do not depend on the environment the test runs in. An empty result means a window can be shown;
 * otherwise the text is the reason it cannot.
 */
#include "engine/window/DisplayCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::DisplayCheck;

TEST(DisplayCheckTest, AWindowNeedsADisplayOrADriverThatShowsOne) {
  struct Case {
    const char* Display;
    const char* Wayland;
    const char* Driver;
    std::optional<std::string> Reason;
  };
  // Empty strings count as unset. A named driver outweighs the displays: offscreen is refused even
  // with ":0" set, and kmsdrm passes with neither display.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":0", nullptr, nullptr, std::nullopt},
      {nullptr, "wayland-0", nullptr, std::nullopt},
      {":0", nullptr, "offscreen", "SDL_VIDEODRIVER=offscreen shows no window"},
      {nullptr, nullptr, "dummy", "SDL_VIDEODRIVER=dummy shows no window"},
      {nullptr, nullptr, "kmsdrm", std::nullopt},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so a dash stands in for it.
    EXPECT_EQ(DisplayCheck::BeforeStart(c.Display, c.Wayland, c.Driver), c.Reason)
        << (c.Display ? c.Display : "-") << " " << (c.Wayland ? c.Wayland : "-") << " "
        << (c.Driver ? c.Driver : "-");
  }
  EXPECT_EQ(DisplayCheck::AfterStart("x11"), std::nullopt);
  EXPECT_EQ(DisplayCheck::AfterStart("wayland"), std::nullopt);
  EXPECT_EQ(DisplayCheck::AfterStart("offscreen"),
            "SDL could only start its offscreen video driver, which shows no window");
  EXPECT_EQ(DisplayCheck::AfterStart("dummy"),
            "SDL could only start its dummy video driver, which shows no window");
  EXPECT_EQ(DisplayCheck::AfterStart(nullptr), "SDL found no video driver");
  const std::string message = DisplayCheck::Message("neither DISPLAY nor WAYLAND_DISPLAY is set");
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;
}

}  // namespace
