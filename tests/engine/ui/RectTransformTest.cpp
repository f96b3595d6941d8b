/*
 * Checks where UI rectangles land on the screen, in pixels with y growing upwards. The tests build
 * small trees under a canvas with the fixture's helpers, change anchors, pivots, scales, parents
 * or the screen size, and compare ScreenRect or a converted point with values worked out by hand.
 * Most reads come straight after a change with no frame in between, so placement has to be right
 * on demand; the row layout is the exception, as it needs a forced canvas update or a frame first.
 * Tests that loop over cases build a fresh canvas for each case when a change would leak into the
 * next.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

// The fixture's constructor sets a 1080 x 1920 screen for each test, so a test that resizes the
// screen does not have to put it back.
class RectTransformTest : public UiTest::UiFixture {};

// Uses EXPECT rather than ASSERT, so a wrong rectangle reports all its wrong sides at once and a
// table-driven test goes on to its next case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The expected values follow from three steps per axis: the size is the anchor span plus
// SizeDelta; the pivot sits at the Pivot fraction of that span, moved by Position; the lower-left
// corner is the pivot point less Pivot times the size. In the last case x spans 270 to 810, so the
// width is 540 + 20 = 560 and the left edge 270 + 10 = 280; y spans 480 to 960, so the pivot is at
// 960 + 10 = 970 and the bottom at 970 - 480 = 490.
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
    // Position and SizeDelta were already set by MakeElement. The expected values hold only if
    // changing anchors and pivot leaves those two stored values alone and reinterprets them
    // against the new anchors.
    rect.SetAnchors(c.AnchorMin, c.AnchorMax);
    rect.SetPivot(c.Pivot);
    ExpectRect(rect.ScreenRect(), c.Expected, c.Name);
  }
}

// The panel spans (340, 860) to (740, 1060), and the child hangs by its own top-right corner from
// the panel's, which puts its lower-left corner at (640, 960).
TEST_F(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeElement("Panel", canvas, {0, 0}, {400, 200});
  RectTransform& child = MakeElement("Child", panel, {0, 0}, {100, 100});
  child.SetAnchors({1, 1}, {1, 1});
  child.SetPivot({1, 1});
  ExpectRect(child.ScreenRect(), {640, 960, 100, 100}, "top-right of the panel");
  // Scaling works about the panel's pivot, its centre at (540, 960), so its top-right corner comes
  // in to (640, 1010). The child shrinks to 50 x 50 and stays attached to that corner: 640 - 50 =
  // 590 and 1010 - 50 = 960.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(panel.ScreenRect(), {440, 910, 200, 100}, "panel at half scale about its pivot");
  ExpectRect(child.ScreenRect(), {590, 960, 50, 50}, "child scaled with the panel");
}

TEST_F(RectTransformTest, ReferenceResolutionScalesToTheScreen) {
  Screen::SetSize(540, 960);
  Canvas& canvas = MakeCanvas("Canvas");
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  // Position and size are canvas units, halved on this screen: the centre is at 270 + 100 * 0.5 =
  // 320, the width is 200, so the left edge is 220.
  RectTransform& panel = MakeElement("Panel", canvas, {100, 0}, {400, 200});
  ExpectRect(panel.ScreenRect(), {220, 430, 200, 100}, "half-size screen");
  ExpectRect(canvas.GetComponent<RectTransform>()->ScreenRect(), {0, 0, 540, 960},
             "canvas covers the screen");
  // Size stays in canvas units: 540 pixels at a scale of 0.5 are still 1080 units.
  EXPECT_FLOAT_EQ(canvas.GetComponent<RectTransform>()->Size().x, 1080.0f);

  // A wider screen: the blend of width and height scales.
  Screen::SetSize(1080, 1080);
  // 0 takes the width's scale alone, 1080 / 1080, and 1 takes the height's alone, 1080 / 1920. The
  // existing canvas has to pick up the new screen size without a frame being run.
  canvas.SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  canvas.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1080.0f / 1920.0f);
}

// The row's left edge is at 540 - 300 = 240, so A starts at 240 + 5 = 245 and B at 245 + 100 + 10
// = 355. Were the hidden child counted, B would start 310 further right. Both children are centred
// on y = 960, whatever their height.
TEST_F(RectTransformTest, HorizontalLayoutPlacesActiveChildrenLeftToRight) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& row = MakeElement("Row", canvas, {0, 0}, {600, 100});
  HorizontalLayoutGroup& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetSpacing(10);
  layout.SetPaddingLeft(5);
  RectTransform& a = MakeElement("A", row, {0, 0}, {100, 50});
  RectTransform& hidden = MakeElement("Hidden", row, {0, 0}, {300, 50});
  RectTransform& b = MakeElement("B", row, {0, 0}, {200, 80});
  // A corner pivot on B shows that the layout places the drawn edges and not the pivot point.
  b.SetPivot({0, 0});
  hidden.GetGameObject().SetActive(false);
  // No frame runs in this test, so this call is what brings the layout up to date before the
  // rectangles are read.
  Canvas::ForceUpdateCanvases();
  ExpectRect(a.ScreenRect(), {245, 935, 100, 50}, "first child after the padding");
  ExpectRect(b.ScreenRect(), {355, 920, 200, 80}, "second child after the spacing, skipping the hidden one");
}

void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

// A placement kept from an earlier call must follow each change it rests on.
TEST_F(RectTransformTest, PlacementFollowsEveryChangeItRestsOn) {
  // Child sits in First, which sits in Root, which fills the canvas Ui. Second is another panel
  // for Child to move to, and Plain is a canvas child that starts without a RectTransform.
  struct Scene {
    Canvas* Ui;
    RectTransform* Root;
    RectTransform* First;
    RectTransform* Second;
    RectTransform* Child;
    GameObject* Plain;
  };
  struct Case {
    const char* Name;
    std::function<void(Scene&)> Change;
    Rect Expected;  // the child's rectangle after the change
  };
  // The child hangs from its parent's top-right corner, at first (540, 1060). Moving First by 100
  // or widening it by 200 both push that corner to x = 640, hence the same left edge of 540.
  // Halving the reference doubles the canvas scale: First's centre goes to 540 - 400 = 140, its
  // right edge stays at 540, and the child, now 200 wide, starts at 340.
  const Case cases[] = {
      {"nothing changes", [](Scene&) {}, {440, 960, 100, 100}},
      {"re-parented to another panel",
       [](Scene& s) { s.Child->GetTransform().SetParent(&s.Second->GetTransform(), false); },
       {840, 1460, 100, 100}},
      {"the parent moves",
       [](Scene& s) {
         s.First->SetAnchoredPosition({-100, 0});
       },
       {540, 960, 100, 100}},
      {"the parent grows",
       [](Scene& s) {
         s.First->SetSizeDelta({600, 200});
       },
       {540, 960, 100, 100}},
      {"the grandparent is scaled",
       [](Scene& s) {
         // Root scales about the screen's centre: First's centre moves to x = 440 and its
         // top-right corner to (540, 1010), so the 50-pixel child starts at (490, 960).
         s.Root->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
       },
       {490, 960, 50, 50}},
      {"its own pivot moves",
       [](Scene& s) {
         s.Child->SetPivot({0, 0});
       },
       {540, 1060, 100, 100}},
      {"the screen shrinks", [](Scene&) { Screen::SetSize(540, 960); }, {220, 480, 50, 50}},
      {"the canvas's reference halves",
       [](Scene& s) {
         s.Ui->SetReferenceResolution({540, 960});
       },
       {340, 960, 200, 200}},
      {"moved under an object without a rectangle, at the screen's top right",
       [](Scene& s) { s.Child->GetTransform().SetParent(&s.Plain->GetTransform(), false); },
       {980, 1820, 100, 100}},
      {"that object then gets a rectangle",
       [](Scene& s) {
         s.Child->GetTransform().SetParent(&s.Plain->GetTransform(), false);
         // Reads the rectangle while Plain still has none, so that any placement kept from this
         // read is out of date after the next line. Without it the case would not test the late
         // arrival of a parent rectangle.
         s.Child->ScreenRect();
         // Of gives Plain a rectangle centred at (640, 960). The expected child corner implies a
         // size of 100 x 100 for it: its top-right corner is (690, 1010), and 100 less on each
         // axis is (590, 910).
         RectTransform::Of(*s.Plain).SetAnchoredPosition({100, 0});
       },
       {590, 910, 100, 100}},
  };
  for (const Case& c : cases) {
    // One case leaves the screen at 540 x 960, so each case starts by setting the size again.
    Screen::SetSize(1080, 1920);
    Scene s{};
    s.Ui = &MakeCanvas(c.Name);
    s.Root = &MakeElement("Root", *s.Ui, {0, 0}, {0, 0});
    s.Root->SetAnchors({0, 0}, {1, 1});
    s.First = &MakeElement("First", *s.Root, {-200, 0}, {400, 200});
    s.Second = &MakeElement("Second", *s.Root, {300, 500}, {200, 200});
    s.Child = &MakeElement("Child", *s.First, {0, 0}, {100, 100});
    s.Child->SetAnchors({1, 1}, {1, 1});
    s.Child->SetPivot({1, 1});
    s.Plain = &GameObject::Create("Plain");
    s.Plain->GetTransform().SetParent(&s.Ui->GetTransform(), false);
    // This read does two jobs: it proves the common starting point, and it gives a kept placement
    // the chance to go stale. The change and the second read follow with no frame between them.
    ExpectRect(s.Child->ScreenRect(), {440, 960, 100, 100}, std::string(c.Name) + ", before");
    c.Change(s);
    ExpectRect(s.Child->ScreenRect(), c.Expected, c.Name);
    // All of the scene hangs under the canvas, Plain included, so the canvas object is the one
    // thing to destroy before the next case.
    Destroy(s.Ui->GetGameObject());
    Frames(1);
  }
}

// Each change a row's children can go through is laid out after LateUpdate; B is the second child.
TEST_F(RectTransformTest, HorizontalLayoutFollowsItsChildrenFromFrameToFrame) {
  struct Row {
    HorizontalLayoutGroup* Layout;
    RectTransform* A;
    RectTransform* B;
  };
  struct Case {
    const char* Name;
    std::function<void(Row&)> Change;
    float ExpectedX;  // B's left edge on the screen
  };
  // B's left edge is 245 plus the width and one spacing for each active child before it. With A at
  // 100 that is 355; with A at 150 it is 405; with nothing before B it is 245.
  const Case cases[] = {
      {"nothing changes", [](Row&) {}, 355},
      {"the first child grows",
       [](Row& r) {
         r.A->SetSizeDelta({150, 50});
       },
       405},
      {"the first child is hidden", [](Row& r) { r.A->GetGameObject().SetActive(false); }, 245},
      {"the first child is destroyed", [](Row& r) { Destroy(r.A->GetGameObject()); }, 245},
      {"B moves to the front", [](Row& r) { r.B->GetTransform().SetSiblingIndex(0); }, 245},
      {"a child is added at the front",
       [](Row& r) {
         // D takes 80 + 10 ahead of A, so B moves to 245 + 90 + 110 = 445. The sibling index
         // matters, because a child placed after B would not shift it.
         RectTransform& d = UiTest::UiFixture::MakeElement("D", *r.Layout, {0, 0}, {80, 50});
         d.GetTransform().SetSiblingIndex(0);
       },
       445},
      {"the spacing widens", [](Row& r) { r.Layout->SetSpacing(20); }, 365},
      {"B is moved by hand",
       [](Row& r) {
         // The layout owns its children's positions, so a position set by hand is overwritten by
         // the next layout pass.
         r.B->SetAnchoredPosition({0, 0});
       },
       355},
      {"B's pivot moves",
       [](Row& r) {
         r.B->SetPivot({1, 0});
       },
       355},
  };
  for (const Case& c : cases) {
    Canvas& canvas = MakeCanvas(c.Name);
    RectTransform& row = MakeElement("Row", canvas, {0, 0}, {600, 100});
    Row r{&row.GetGameObject().AddComponent<HorizontalLayoutGroup>(), nullptr, nullptr};
    r.Layout->SetSpacing(10);
    r.Layout->SetPaddingLeft(5);
    r.A = &MakeElement("A", row, {0, 0}, {100, 50});
    r.B = &MakeElement("B", row, {0, 0}, {200, 80});
    MakeElement("C", row, {0, 0}, {50, 50});
    Frames(1);
    // ASSERT ends the whole test here, as a wrong starting layout would make the figures after the
    // change meaningless.
    ASSERT_NEAR(r.B->ScreenRect().x, 355, 1e-3f) << c.Name << ", before";
    c.Change(r);
    // A destroyed child leaves at the end of the frame.
    Frames(2);
    EXPECT_NEAR(r.B->ScreenRect().x, c.ExpectedX, 1e-3f) << c.Name;
    EXPECT_NEAR(r.B->ScreenRect().Center().y, 960, 1e-3f) << c.Name;
    Destroy(canvas.GetGameObject());
    Frames(1);
  }
}

// Placing at a screen point holds under any canvas scale and any chain of parents.
TEST_F(RectTransformTest, ScreenPointsUnderCanvasScalesAndNestedParents) {
  struct Screenful {
    int Width, Height;
  };
  // The first three screens share the reference's 9:16 shape and differ only in scale; the last
  // two have another shape, so width and height give different scales.
  const Screenful screens[] = {{1080, 1920}, {540, 960}, {1440, 2560}, {1080, 1080}, {720, 1600}};
  struct Nesting {
    const char* Name;
    std::function<RectTransform&(Canvas&)> Make;
  };
  const Nesting nestings[] = {
      {"on the canvas",
       [](Canvas& canvas) -> RectTransform& {
         return MakeElement("Marker", canvas, {30, -40}, {80, 80});
       }},
      {"in a bottom-left panel, anchored at its top right with an off-centre pivot",
       [](Canvas& canvas) -> RectTransform& {
         RectTransform& panel = MakeElement("Panel", canvas, {60, 90}, {500, 300});
         panel.SetAnchors({0, 0}, {0, 0});
         panel.SetPivot({0, 0});
         RectTransform& marker = MakeElement("Marker", panel, {-20, 10}, {120, 60});
         marker.SetAnchors({1, 1}, {1, 1});
         marker.SetPivot({0.2f, 0.8f});
         return marker;
       }},
      {"stretched in a half-scale top-right panel inside a margin",
       [](Canvas& canvas) -> RectTransform& {
         RectTransform& area = MakeElement("Area", canvas, {10, -30}, {-40, -120});
         area.SetAnchors({0, 0}, {1, 1});
         RectTransform& panel = MakeElement("Panel", area, {-50, -70}, {600, 400});
         panel.SetAnchors({1, 1}, {1, 1});
         panel.SetPivot({1, 1});
         panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         RectTransform& marker = MakeElement("Marker", panel, {15, 0}, {-20, 0});
         marker.SetAnchors({0, 0}, {1, 0.5f});
         marker.SetPivot({0, 1});
         // Together with the panel's half scale this draws the marker at full scale in x and half
         // scale in y. Its local size of 580 x 200 units covers 580 x 100 canvas units, which
         // catches conversions that use a single factor for both axes.
         marker.GetTransform().SetLocalScale({2, 1, 1});
         return marker;
       }},
  };
  for (const Screenful& screen : screens) {
    for (const Nesting& nesting : nestings) {
      Screen::SetSize(screen.Width, screen.Height);
      const std::string what = fmt::format("{}x{}, {}", screen.Width, screen.Height, nesting.Name);
      Canvas& canvas = MakeCanvas("Canvas");
      RectTransform& marker = nesting.Make(canvas);
      // A touch at a quarter of the way across and two thirds up.
      const Vector2 touch{screen.Width * 0.25f, screen.Height * (2.0f / 3.0f)};
      marker.SetScreenPosition(touch);
      ExpectPoint(marker.ScreenPosition(), touch, what + ": pivot");
      const Rect r = marker.ScreenRect();
      const Vector2 pivot = marker.Pivot();
      // Recomputes the pivot from the drawn rectangle, so ScreenPosition is not checked against
      // itself alone.
      ExpectPoint({r.x + pivot.x * r.width, r.y + pivot.y * r.height}, touch, what + ": drawn rectangle");
      ExpectPoint(marker.ScreenCenter(), r.Center(), what + ": centre");
      ExpectPoint(marker.ScreenToLocal(touch), {0, 0}, what + ": local at the pivot");
      ExpectPoint(marker.LocalToScreen(marker.ScreenToLocal({10, 20})), {10, 20}, what + ": local and back");
      const Rect local = marker.LocalRect();
      // Local coordinates have their origin at the pivot, and the scales here are positive, so the
      // upper-right screen corner maps to the upper-right local corner.
      ExpectPoint(marker.ScreenToLocal(r.Max()), {local.XMax(), local.YMax()},
                  what + ": the drawn corner is the local corner");
      // Tweening towards a screen point ends at the anchored position that draws it there.
      const Vector2 target = marker.ScreenToAnchoredPosition({5, 7});
      marker.SetAnchoredPosition(target);
      ExpectPoint(marker.ScreenPosition(), {5, 7}, what + ": anchored position for a point");
      Destroy(canvas.GetGameObject());
      Frames(1);
    }
  }
}

TEST_F(RectTransformTest, ARootCanvasKeepsCoveringTheScreen) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& rect = *canvas.GetComponent<RectTransform>();
  // The call is accepted but must not show: a root canvas takes its rectangle from the screen,
  // whatever position it is given.
  rect.SetScreenPosition({10, 10});
  ExpectRect(rect.ScreenRect(), {0, 0, 1080, 1920}, "root canvas");
}

}  // namespace
