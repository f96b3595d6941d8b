#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class RectTransformTest : public UiTest::UiFixture {};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(RectTransformTest, LayoutUnderAnchorsAndPivots) {
  struct Case {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    Rect Expected;  // screen pixels on a 1080 x 1920 screen (one pixel per unit)
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"centred, moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, -50},
       {200, 100},
       {540, 860, 200, 100}},
      {"bottom-left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {10, 20, 100, 50}},
      {"top-right corner, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {970, 1850, 100, 50}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 1040, 1840}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}, {0, 1620, 1080, 200}},
      {"bottom strip, pivot below", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 150}, {50, 30, 980, 150}},
      {"left half, pivot at the right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
      {"anchors apart, pivot off-centre, moved",
       {0.25f, 0.25f},
       {0.75f, 0.5f},
       {0, 1},
       {10, 10},
       {20, 0},
       {280, 490, 560, 480}},
  };
  Canvas& canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    RectTransform& rect = MakeElement(c.Name, canvas, c.Position, c.SizeDelta);
    rect.SetAnchors(c.AnchorMin, c.AnchorMax);
    rect.SetPivot(c.Pivot);
    ExpectRect(rect.ScreenRect(), c.Expected, c.Name);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeElement("Panel", canvas, {0, 0}, {400, 200});
  RectTransform& child = MakeElement("Child", panel, {0, 0}, {100, 100});
  child.SetAnchors({1, 1}, {1, 1});
  child.SetPivot({1, 1});
  ExpectRect(child.ScreenRect(), {640, 960, 100, 100}, "top-right of the panel");
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(panel.ScreenRect(), {440, 910, 200, 100}, "panel at half scale about its pivot");
  ExpectRect(child.ScreenRect(), {590, 960, 50, 50}, "child scaled with the panel");
}

TEST_F(RectTransformTest, ReferenceResolutionScalesToTheScreen) {
  Screen::SetSize(540, 960);
  Canvas& canvas = MakeCanvas("Canvas");
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  RectTransform& panel = MakeElement("Panel", canvas, {100, 0}, {400, 200});
  ExpectRect(panel.ScreenRect(), {220, 430, 200, 100}, "half-size screen");
  ExpectRect(canvas.GetComponent<RectTransform>()->ScreenRect(), {0, 0, 540, 960},
             "canvas covers the screen");
  EXPECT_FLOAT_EQ(canvas.GetComponent<RectTransform>()->Size().x, 1080.0f);

  // A wider screen: the blend of width and height scales.
  Screen::SetSize(1080, 1080);
  canvas.SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  canvas.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1080.0f / 1920.0f);
}

TEST_F(RectTransformTest, HorizontalLayoutPlacesActiveChildrenLeftToRight) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& row = MakeElement("Row", canvas, {0, 0}, {600, 100});
  HorizontalLayoutGroup& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetSpacing(10);
  layout.SetPaddingLeft(5);
  RectTransform& a = MakeElement("A", row, {0, 0}, {100, 50});
  RectTransform& hidden = MakeElement("Hidden", row, {0, 0}, {300, 50});
  RectTransform& b = MakeElement("B", row, {0, 0}, {200, 80});
  b.SetPivot({0, 0});
  hidden.GetGameObject().SetActive(false);
  Canvas::ForceUpdateCanvases();
  ExpectRect(a.ScreenRect(), {245, 935, 100, 50}, "first child after the padding");
  ExpectRect(b.ScreenRect(), {355, 920, 200, 80}, "second child after the spacing, skipping the hidden one");
}

}  // namespace
