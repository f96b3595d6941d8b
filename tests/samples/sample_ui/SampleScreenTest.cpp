/*
 * Builds a SampleScreen in code and drives it as a user would, with a virtual mouse aimed at
 * computed row positions, then checks which button actions ran and what the log view displays.
 * Rows stack downwards in the order in which they are added, so the row number given to RowCenter
 * must match the order of the Add calls.
 */
#include "samples/sample_ui/SampleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "samples/sample_ui/LogView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;
using ZNV::Kit::Samples::LogView;
using ZNV::Kit::Samples::SampleScreen;

// Rows are 96 canvas units high with 18 between them, below a 60-unit margin and the title row; the test
// screen is one pixel per canvas unit.
Vector2 RowCenter(int row) {
  // Screen y grows upwards, so the offset is taken from the top edge at 1920. Row 0 gives 1920 -
  // (60 + 114 + 48) = 1698; the extra 114 skips the title row.
  return {540.0f, 1920.0f - (60.0f + 114.0f * static_cast<float>(row + 1) + 48.0f)};
}

class SampleScreenTest : public UiTest::UiFixture {
 protected:
  void ClickAt(Vector2 point) {
    VirtualMouse::Click(point);
    Frames(1);
  }
};

TEST_F(SampleScreenTest, ButtonsRunTheirActionsAndInputsTakeTypedText) {
  std::vector<std::string> clicks;
  SampleScreen screen("Test");
  InputField& input = screen.AddInput("event type");
  screen.AddButton("first", [&] { clicks.push_back("first:" + input.GetText()); });
  screen.AddButton("second", [&] { clicks.push_back("second"); });
  screen.AddLogView();
  Frames(1);

  ClickAt(RowCenter(0));
  EXPECT_TRUE(input.IsFocused());
  input.SetText("level_up");
  ClickAt(RowCenter(2));
  ClickAt(RowCenter(1));
  // A point in the corner, outside the rows, which must add nothing to the clicks.
  ClickAt({20.0f, 20.0f});
  EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first:level_up"}));
}

TEST_F(SampleScreenTest, TheLogViewShowsTheNewestLinesCut) {
  SampleScreen screen("Test");
  screen.AddLogView();
  for (int i = 0; i < 30; ++i) {
    Engine::Log::Info("line " + std::to_string(i));
  }
  Engine::Log::Error(std::string(100, 'x'));
  Frames(1);
  const auto views = FindObjectsOfType<LogView>();
  ASSERT_EQ(views.size(), 1u);
  const std::string shown = views[0]->GetComponentInChildren<Text>()->GetText();
  EXPECT_EQ(shown.find("line 12\n"), std::string::npos);
  EXPECT_NE(shown.find("line 13\n"), std::string::npos);
  // The message is cut to MaxColumns including the three dots; the "error: " prefix is not counted
  // in that width.
  EXPECT_NE(shown.find("error: " + std::string(LogView::MaxColumns - 3, 'x') + "...\n"), std::string::npos);
}

}  // namespace
