// The tutorial hints: the figure eight on the game clock, the endless side-to-side sweep and the trails
// that both switch on and off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "template/ui/tuto/TutoJoystickUI.h"
#include "template/ui/tuto/TutoSwerveUI.h"
#include "template/ui/tuto/TutoTrailUI.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using Engine::Vector2;

// One point on the curve: the three arguments of LemniscatePoint, the expected result, and a name
// that identifies the row when it fails. GameTime is in seconds, and Radius is the distance from
// the anchor to a tip.
struct LemniscateCase {
  const char* Name;
  float GameTime;
  float Radius;
  float Speed;
  Vector2 Expected;
};

// The expected points follow x = r cos t / (1 + sin² t) and y = r sin t cos t / (1 + sin² t). At t
// = pi/4 and r = 200, sin² t is 0.5, so the divisor is 1.5 and y is 200 x 0.5 / 1.5 = 66.7.
TEST(LemniscateTest, PointsOnTheFigureEight) {
  // t = game time x pi x speed; with speed 1.5, t = pi/2 at 1/3 s.
  const LemniscateCase cases[] = {
      {"start at the right tip", 0.0f, 200.0f, 1.5f, {200.0f, 0.0f}},
      {"a quarter turn crosses the anchor", 1.0f / 3.0f, 200.0f, 1.5f, {0.0f, 0.0f}},
      {"an eighth turn on the upper right lobe",
       1.0f / 6.0f,
       200.0f,
       1.5f,
       {200.0f * std::sqrt(0.5f) / 1.5f, 200.0f / 3.0f}},
      {"half a turn at the left tip", 2.0f / 3.0f, 200.0f, 1.5f, {-200.0f, 0.0f}},
      {"three eighths on the lower left lobe",
       0.75f,
       100.0f,
       1.0f,
       {-100.0f * std::sqrt(0.5f) / 1.5f, -100.0f / 3.0f}},
      {"one loop takes 2 / speed seconds", 2.0f / 1.5f, 200.0f, 1.5f, {200.0f, 0.0f}},
  };
  for (const LemniscateCase& c : cases) {
    const Vector2 p = TutoJoystickUI::LemniscatePoint(c.GameTime, c.Radius, c.Speed);
    // The tolerance absorbs float rounding, since a rounded pi does not land exactly on a tip or
    // on the anchor.
    EXPECT_NEAR(p.x, c.Expected.x, 1e-3f) << c.Name;
    EXPECT_NEAR(p.y, c.Expected.y, 1e-3f) << c.Name;
  }
}

class TutoHintsTest : public TestSupport::EngineTest {
 protected:
  // Builds a hand under a canvas and a trail object with two renderers as children. The trail is
  // wired to its renderers and told to follow the hand, while Hints stays bare so that a test can
  // add the hint it needs.
  TutoHintsTest() {
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& hand = Engine::GameObject::Create("Hand");
    hand.GetTransform().SetParent(&canvas.GetTransform(), false);
    Hand = &Engine::RectTransform::Of(hand);
    Engine::GameObject& trailObject = Engine::GameObject::Create("Trail");
    Outline = &MakeTrail(trailObject, "Outline");
    Line = &MakeTrail(trailObject, "Line");
    Trail = &trailObject.AddComponent<TutoTrailUI>();
    Trail->Wire(*Outline, *Line);
    Trail->Follow(*Hand);
    Hints = &Engine::GameObject::Create("Hints");
  }

  static Engine::TrailRenderer& MakeTrail(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object.AddComponent<Engine::TrailRenderer>();
  }

  Engine::RectTransform* Hand = nullptr;
  Engine::TrailRenderer* Outline = nullptr;
  Engine::TrailRenderer* Line = nullptr;
  TutoTrailUI* Trail = nullptr;
  Engine::GameObject* Hints = nullptr;
};

TEST_F(TutoHintsTest, TheJoystickHandFollowsTheGameClockNotTheShowAndStopsOnHide) {
  TutoJoystickUI& hint = Hints->AddComponent<TutoJoystickUI>();
  hint.Wire(*Hand, *Trail);
  // Twenty frames are a third of a second, a quarter turn at speed 1.5. A path timed from Show
  // would instead start at the right tip, so the two clocks give clearly different places.
  Frames(20);
  hint.Show();
  // The first place is taken at once, from the time since the game started.
  const Vector2 shown = TutoJoystickUI::LemniscatePoint(Engine::Time::GameTime(), 200.0f, 1.5f);
  EXPECT_NEAR(Hand->AnchoredPosition().x, shown.x, 1e-3f);
  EXPECT_NEAR(Hand->AnchoredPosition().y, shown.y, 1e-3f);
  EXPECT_TRUE(Line->Enabled());
  EXPECT_TRUE(Outline->Enabled());
  Frames(7);
  const Vector2 moving = TutoJoystickUI::LemniscatePoint(Engine::Time::GameTime(), 200.0f, 1.5f);
  EXPECT_NEAR(Hand->AnchoredPosition().x, moving.x, 1e-3f);
  EXPECT_NEAR(Hand->AnchoredPosition().y, moving.y, 1e-3f);
  // A paused game clock holds the hand.
  Engine::Time::SetTimeScale(0.0f);
  Frames(5);
  EXPECT_NEAR(Hand->AnchoredPosition().x, moving.x, 1e-3f);
  // The clock must run again before Hide. Otherwise the ten frames below would prove nothing,
  // because a paused clock also holds the hand.
  Engine::Time::SetTimeScale(1.0f);
  hint.Hide();
  const Vector2 hidden = Hand->AnchoredPosition();
  Frames(10);
  EXPECT_EQ(Hand->AnchoredPosition(), hidden);
  EXPECT_FALSE(Line->Enabled());
  EXPECT_FALSE(Outline->Enabled());
}

TEST_F(TutoHintsTest, HidingAJoystickHintNeverShownLeavesTheTrailsAlone) {
  TutoJoystickUI& hint = Hints->AddComponent<TutoJoystickUI>();
  hint.Wire(*Hand, *Trail);
  // Two places with frames between them put points on the trail before Hide is called.
  Hand->SetAnchoredPosition({40.0f, 0.0f});
  Frames(2);
  Hand->SetAnchoredPosition({90.0f, 0.0f});
  Frames(2);
  const int points = Line->PositionCount();
  // The later comparison of point counts means something only if there are points to lose.
  ASSERT_GT(points, 0);
  // A Hide without a Show must do nothing. Passing it on to the trail would disable the lines and
  // clear their points.
  hint.Hide();
  EXPECT_TRUE(Line->Enabled());
  EXPECT_EQ(Line->PositionCount(), points);
  EXPECT_EQ(Hand->AnchoredPosition(), Vector2(90.0f, 0.0f));
}

TEST_F(TutoHintsTest, TheSwerveHandSweepsEndlesslyAndStaysWhereHideFindsIt) {
  TutoSwerveUI& hint = Hints->AddComponent<TutoSwerveUI>();
  hint.Wire(*Hand, *Trail);
  // This place is off the sweep on both axes, so Show has to set x to the left end and y to zero.
  Hand->SetAnchoredPosition({120.0f, 55.0f});
  hint.Show();
  EXPECT_EQ(Hand->AnchoredPosition(), Vector2(-300.0f, 0.0f));
  struct Sample {
    int Frames;
    float X;
  };
  // Cumulative frames of 1/60 s: a linear sweep of 600 units in 0.75 s, back and forth.
  const Sample samples[] = {{15, -100.0f}, {45, 300.0f}, {75, -100.0f}, {90, -300.0f}, {135, 300.0f}};
  // The samples hold running totals, so each pass advances by the difference: 15, 30, 30, 15 and
  // 45 frames. At 800 units per second, 15 frames move the hand 200 units, from -300 to -100.
  int done = 0;
  for (const Sample& s : samples) {
    Frames(static_cast<std::uint64_t>(s.Frames - done));
    done = s.Frames;
    // One frame moves the hand about 13.3 units, so a tolerance of 0.5 still catches a sweep that
    // is one frame early or late.
    EXPECT_NEAR(Hand->AnchoredPosition().x, s.X, 0.5f) << "after " << s.Frames << " frames";
    EXPECT_EQ(Hand->AnchoredPosition().y, 0.0f);
  }
  Frames(10);
  // Mid-sweep, on the way back: Hide must leave the hand here, not jump it to an end of the sweep.
  const Vector2 hidden = Hand->AnchoredPosition();
  // Ten frames back from 300 cover 133.3 units and leave the hand near 166.7, well away from both
  // ends.
  ASSERT_NEAR(hidden.x, 300.0f - 10.0f * 800.0f / 60.0f, 0.5f);
  hint.Hide();
  EXPECT_EQ(Hand->AnchoredPosition(), hidden);
  EXPECT_FALSE(Engine::Tweens::IsTweening(*Hand));
  Frames(30);
  EXPECT_EQ(Hand->AnchoredPosition(), hidden);
  EXPECT_FALSE(Line->Enabled());
}

TEST_F(TutoHintsTest, TheTrailFollowsTheHandAndStartsEmptyAfterAHide) {
  Trail->Show();
  for (float x : {0.0f, 150.0f, 300.0f}) {
    Hand->SetAnchoredPosition({x, 0.0f});
    Frames(1);
  }
  // The trail sits at the centre of the hand's screen rectangle, which is not the same value as
  // its anchored position.
  const Vector2 centre = Hand->ScreenRect().Center();
  EXPECT_FLOAT_EQ(Trail->GetTransform().Position().x, centre.x);
  EXPECT_FLOAT_EQ(Trail->GetTransform().Position().y, centre.y);
  // One point for each of the three frames, as the hand was in a new place in each.
  EXPECT_EQ(Line->PositionCount(), 3);
  EXPECT_EQ(Outline->PositionCount(), 3);
  Trail->Hide();
  EXPECT_EQ(Line->PositionCount(), 0);
  EXPECT_FALSE(Line->Enabled());
  EXPECT_FALSE(Outline->Enabled());
  // A hidden trail must not gather points while frames pass.
  Frames(3);
  EXPECT_EQ(Line->PositionCount(), 0);
  Trail->Show();
  EXPECT_TRUE(Line->Enabled());
  EXPECT_TRUE(Outline->Enabled());
  // Starting from zero points keeps the new trail from being joined to the place where the old one
  // ended.
  EXPECT_EQ(Line->PositionCount(), 0);
  EXPECT_EQ(Outline->PositionCount(), 0);
}

}  // namespace
