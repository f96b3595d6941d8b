/*
 * Checks that the safe area is worked out from the current screen size and the simulated insets,
 * and that Reset puts size, dpi and insets back to their defaults.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class ScreenTest : public TestSupport::EngineTest {};

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUnlessInsetsAreSimulated) {
  Screen::SetSize(1080, 2340);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 2340}));
  // The fourth inset becomes the rect's y, 100, and the height loses both the third and the
  // fourth: 2340 - 240 - 100 = 2000.
  Screen::SetSafeAreaInsets({0, 0, 240, 100});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 2000}));
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 1580})) << "the insets keep to the resized screen";
  // 1080 - 2000 would be negative, so the width stops at zero.
  Screen::SetSafeAreaInsets({2000, 0, 0, 0});
  EXPECT_EQ(Screen::SafeArea().width, 0.0f);
}

TEST_F(ScreenTest, ResetRestoresTheDefaultScreenWithoutInsets) {
  Screen::SetSize(640, 480);
  Screen::SetDpi(96.0f);
  Screen::SetSafeAreaInsets({10, 20, 30, 40});
  Screen::Reset();
  EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
  EXPECT_EQ(Screen::Height(), Screen::DefaultHeight);
  EXPECT_EQ(Screen::Dpi(), Screen::DefaultDpi);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, Screen::DefaultWidth, Screen::DefaultHeight}));
}

}  // namespace
