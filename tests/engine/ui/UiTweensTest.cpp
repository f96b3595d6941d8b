/*
 * Starts UI tweens on a fixture's canvas, runs a counted number of frames and reads the rectangle,
 * image and group back.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class UiTweensTest : public UiTest::UiFixture {};

TEST_F(UiTweensTest, AnchoredAxesMoveAloneAndKillByTheRectangleStopsThem) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& rect = MakeElement("Panel", canvas, {10, 700}, {100, 100});
  Tweens::AnchorPosY(rect, 0.0f, 0.5f).SetEase(Ease::Linear);
  // Fifteen frames at 60 a second are half of the 0.5 seconds, so the linear move from 700 to 0
  // stands at 350.
  Frames(15);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 350.0f, 1e-3f);
  EXPECT_EQ(Tweens::Kill(rect), 1);
  // Enough frames to finish the tween had it survived, so an unchanged 350 shows that the kill
  // stopped it.
  Frames(30);
  EXPECT_NEAR(rect.AnchoredPosition().y, 350.0f, 1e-3f);

  Tweens::AnchorPosX(rect, 300.0f, 0.25f);
  Frames(20);
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(300.0f, rect.AnchoredPosition().y));
  Tweens::AnchorPos(rect, {-5, -6}, 0.1f);
  Frames(10);
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(-5, -6));
}

TEST_F(UiTweensTest, FillAmountAndGroupFadeReachTheirEnds) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = MakeImage("Bar", canvas, {0, 0}, {100, 10});
  image.SetFillAmount(0.0f);
  CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
  Tweens::FillAmount(image, 0.75f, 0.1f);
  Tweens::Fade(group, 0.25f, 0.1f);
  Frames(10);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
  // The group sits on the canvas, the image's parent, and its alpha carries down into what the
  // image draws.
  EXPECT_NEAR(image.DrawnAlpha(), 0.25f, 1e-6f);
}

}  // namespace
