// Trails on UI elements record where the element is drawn, in screen pixels, whatever moves it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class UiRibbonTest : public UiTest::UiFixture {};

// Runs each way of moving on three screen sizes. Reading ScreenPosition after every frame gives
// the path the trail should have recorded.
TEST_F(UiRibbonTest, ATrailOnAnElementRecordsWhereTheElementIsDrawn) {
  struct Mover {
    const char* Name;
    std::function<void(RectTransform&, int frame)> Move;
  };
  const Mover movers[] = {{"placed at a screen point each frame",
                           [](RectTransform& rect, int frame) {
                             // Over eight frames x runs from 100 to 310 in steps of 30 pixels, far
                             // above the minimum vertex distance.
                             rect.SetScreenPosition({100.0f + 30.0f * static_cast<float>(frame), 400.0f});
                           }},
                          {"tweened across its parent", [](RectTransform& rect, int frame) {
                             if (frame == 0) {
                               // Started once, on the first frame; the later calls do nothing and
                               // leave the tween to move the element.
                               Tweens::AnchorPosX(rect, 300.0f, 0.5f);
                             }
                           }}};
  const int screens[][2] = {{1080, 1920}, {540, 960}, {720, 1600}};
  for (const auto& screen : screens) {
    for (const Mover& mover : movers) {
      Screen::SetSize(screen[0], screen[1]);
      const std::string what = fmt::format("{}x{}, {}", screen[0], screen[1], mover.Name);
      Canvas& canvas = MakeCanvas("Canvas");
      RectTransform& panel = MakeElement("Panel", canvas, {-100, 200}, {400, 400});
      panel.SetAnchors({0, 0}, {0, 0});
      panel.SetPivot({0, 0});
      // The half scale and the corner anchors make screen pixels differ from the element's own
      // units, so a trail recording the wrong space would miss.
      panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
      RectTransform& hand = MakeElement("Hand", panel, {0, 0}, {60, 60});
      // The transform's own position says nothing about where a UI element is drawn.
      hand.GetTransform().SetLocalPosition({-5000, -5000, 0});
      TrailRenderer& trail = hand.GetGameObject().AddComponent<TrailRenderer>();
      // Long enough for no point to expire during the eight frames, as the count is checked below.
      trail.Time = 10.0f;
      trail.MinVertexDistance = 0.5f;
      std::vector<Vector2> drawn;
      for (int frame = 0; frame < 8; ++frame) {
        mover.Move(hand, frame);
        Frames(1);
        drawn.push_back(hand.ScreenPosition());
      }
      // ASSERT stops here on a wrong count, because the loop below indexes the trail's points by
      // the frames drawn.
      ASSERT_EQ(trail.PositionCount(), 8) << what;
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Vector3 p = trail.Points()[i].Position;
        EXPECT_NEAR(p.x, drawn[i].x, 1e-3f) << what << ", point " << i;
        EXPECT_NEAR(p.y, drawn[i].y, 1e-3f) << what << ", point " << i;
        EXPECT_EQ(p.z, 0.0f) << what;
      }
      const Vector3 head = trail.Head();
      EXPECT_NEAR(head.x, drawn.back().x, 1e-3f) << what;
      EXPECT_NEAR(head.y, drawn.back().y, 1e-3f) << what;
      Destroy(canvas.GetGameObject());
      Frames(1);
    }
  }
}

TEST_F(UiRibbonTest, ATrailNoticesItsObjectJoiningAndLeavingTheUi) {
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& object = GameObject::Create("Ball");
  object.GetTransform().SetPosition({1, 2, 3});
  TrailRenderer& trail = object.AddComponent<TrailRenderer>();
  // Reads the newest point at each call, so the same lambda serves before and after each change.
  const auto last = [&trail] { return trail.Points().back().Position; };
  Frames(1);
  EXPECT_EQ(last(), Vector3(1, 2, 3)) << "in the world";

  // Passing true keeps the world position, which is why (1, 2, 3) can be expected again at the
  // end.
  object.GetTransform().SetParent(&canvas.GetTransform(), true);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetScreenPosition({100, 200});
  Frames(1);
  EXPECT_EQ(last(), Vector3(100, 200, 0)) << "on the UI";

  // Destroys the rectangle component alone; the object stays under the canvas. One frame lets the
  // removal take effect and the next records a point without it.
  Destroy(rect);
  Frames(2);
  EXPECT_EQ(last(), Vector3(1, 2, 3)) << "back in the world once its rectangle is gone";
}

}  // namespace
