/*
 * Builds small UI objects by hand, without the game's scene, and checks what they show after
 * direct calls and stepped frames. Reactions come from a fixed pool placed at screen or world
 * points, ball icons are made, marked failed and cleared, and a text grows in front of the camera
 * until it is destroyed. The count-down at the end is driven without its animation: the test calls
 * the methods that the animation's events would call, in their order. Sizes and positions are
 * compared in screen pixels, so the screen size is set before any canvas is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/essentials/GameEvents.h"
#include "game/ui/BallProgressBar.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ScoringCanvas.h"
#include "game/ui/StopText.h"
#include "game/ui/UIBall.h"
#include "game/ui/UICounter.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts::UI;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

class GameUiTest : public TestSupport::EngineTest {
 protected:
  // At this size one canvas unit is one pixel, so tests that don't care about scaling can compare
  // positions directly. A test that does care sets its own size before it makes a canvas.
  GameUiTest() { Engine::Screen::SetSize(1080, 1920); }

  // The factory builds a fresh object on each instantiation. The image is wired by hand here
  // because ScoreText shows its sprite through that reference.
  static Engine::Prefab ScorePrefab() {
    return Engine::Prefab("Score", []() -> GameObject& {
      GameObject& root = GameObject::Create("Score");
      Engine::RectTransform::Of(root).SetSizeDelta({100, 100});
      ScoreText& score = root.AddComponent<ScoreText>();
      score.Image = Engine::Ref<Engine::Image>(root.AddComponent<Engine::Image>());
      return root;
    });
  }

  // The middle of the item's rectangle after canvas scaling, in the same screen pixels as the
  // points given to ShowSprite with true.
  static Vector2 CentreOf(const ScoreText& item) {
    const Engine::Rect r = Engine::RectTransform::Of(item.GetGameObject()).ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  // Leaves Prepare to the caller, since the tests differ in the camera and in how many items they
  // want.
  ScoringCanvas& MakeScoring() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    GameObject& layer = GameObject::Create("Reactions");
    layer.GetTransform().SetParent(&canvas.GetTransform(), false);
    Engine::RectTransform& rect = Engine::RectTransform::Of(layer);
    // Anchors at opposite corners with no extra size stretch the layer over the whole canvas, so a
    // point anywhere on the screen lies inside it.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    ScoringCanvas& scores = layer.AddComponent<ScoringCanvas>();
    scores.ScoreModel = ScorePrefab();
    return scores;
  }
};

TEST_F(GameUiTest, ScoringCanvasUsesItsSpritesInTurnAndReusesTheFirstOnTheSixthCall) {
  // Half the reference width: one canvas unit is half a pixel, so placement must convert.
  Engine::Screen::SetSize(540, 960);
  ScoringCanvas& scores = MakeScoring();
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->Name = "Nice";
  scores.ReactionSprite = {sprite};
  scores.Prepare(nullptr, 5);
  ASSERT_EQ(scores.Scores().size(), 5u);
  // Prepare makes the whole pool ahead of time, and its items must stay hidden until they are
  // shown.
  for (const auto& item : scores.Scores()) {
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  }

  // Six points for a pool of five: the last call has no unused item left.
  const std::vector<Vector2> points = {{10, 20}, {100, 200}, {200, 300}, {300, 400}, {400, 500}, {50, 900}};
  for (const Vector2& p : points) {
    scores.ShowSprite({p.x, p.y, 0}, true);
  }
  // Calls one to five fill slots 0 to 4, and the sixth wraps round to slot 0 (5 % 5). That slot
  // ends at (50, 900) instead of (10, 20), while the other four stay where they were.
  const std::vector<Vector2> expected = {points[5], points[1], points[2], points[3], points[4]};
  for (std::size_t i = 0; i < 5; ++i) {
    const ScoreText& item = *scores.Scores()[i];
    EXPECT_TRUE(item.GetGameObject().ActiveSelf()) << i;
    EXPECT_NEAR(CentreOf(item).x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(CentreOf(item).y, expected[i].y, 1e-3f) << i;
    EXPECT_EQ(item.Image->GetSprite(), sprite) << i;
  }
  // Still five children: the sixth call moved an existing item rather than making another.
  EXPECT_EQ(GameObject::Find("Reactions")->ChildCount(), 5u);
}

// With false, ShowSprite takes a world point. A null camera given to Prepare means the one tagged
// MainCamera.
TEST_F(GameUiTest, ScoringCanvasConvertsWorldPointsThroughItsCameraOrTheMainOne) {
  GameObject& mainObject = GameObject::Create("Main");
  mainObject.SetTag("MainCamera");
  Engine::Camera& main = mainObject.AddComponent<Engine::Camera>();
  GameObject& otherObject = GameObject::Create("Other");
  // Moved away from the main camera so that the same world point lands elsewhere on the screen,
  // and using the wrong camera would fail the comparison.
  otherObject.GetTransform().SetPosition({3, 1, -2});
  Engine::Camera& other = otherObject.AddComponent<Engine::Camera>();
  const Vector3 world{1, 2, 10};

  for (Engine::Camera* camera : {static_cast<Engine::Camera*>(nullptr), &other}) {
    ScoringCanvas& scores = MakeScoring();
    scores.Prepare(camera, 1);
    scores.ShowSprite(world, false);
    const Vector3 screen = (camera != nullptr ? *camera : main).WorldToScreenPoint(world);
    EXPECT_NEAR(CentreOf(*scores.Scores()[0]).x, screen.x, 1e-2f);
    EXPECT_NEAR(CentreOf(*scores.Scores()[0]).y, screen.y, 1e-2f);
  }
}

// The item must be well grown and still active after 10 frames, and have switched itself off by
// frame 70 without another call.
TEST_F(GameUiTest, AShownReactionPopsAndHidesItself) {
  ScoringCanvas& scores = MakeScoring();
  scores.Prepare(nullptr, 1);
  scores.ShowSprite({540, 960, 0}, true);
  const ScoreText& item = *scores.Scores()[0];
  Frames(10);
  EXPECT_GT(item.GetTransform().LocalScale().x, 0.5f);
  EXPECT_TRUE(item.GetGameObject().ActiveSelf());
  Frames(60);
  EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

TEST_F(GameUiTest, BallBarCreatesIconsMarksThemInOrderAndClearsThem) {
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  GameObject& barObject = GameObject::Create("Balls");
  barObject.GetTransform().SetParent(&canvas.GetTransform(), false);
  BallProgressBar& bar = barObject.AddComponent<BallProgressBar>();
  bar.Group =
      Engine::Ref<Engine::HorizontalLayoutGroup>(barObject.AddComponent<Engine::HorizontalLayoutGroup>());
  GameObject& frame = GameObject::Create("Frame");
  // Starts hidden so that the later check proves CreateIcons switched it on.
  frame.SetActive(false);
  bar.Childs.emplace_back(frame);
  // Each icon carries two marks as children, and the bar shows a ball's state by switching them.
  bar.UIBallPrefab = Engine::Prefab("Icon", []() -> GameObject& {
    GameObject& root = GameObject::Create("Icon");
    UIBall& ball = root.AddComponent<UIBall>();
    for (const char* name : {"Done", "Fail"}) {
      GameObject& mark = GameObject::Create(name);
      mark.GetTransform().SetParent(&root.GetTransform(), false);
      (std::string(name) == "Done" ? ball.DoneIcon : ball.FailIcon) = Engine::Ref<GameObject>(mark);
    }
    return root;
  });

  bar.CreateIcons(3);
  EXPECT_TRUE(frame.ActiveSelf());
  ASSERT_EQ(bar.Icons().size(), 3u);
  EXPECT_EQ(barObject.ChildCount(), 3u);
  // Writes the row as one letter per icon: o when the done mark alone is on, x when the done mark
  // is off, and ? when both are on, which no expected string contains.
  auto marks = [&bar] {
    std::string s;
    for (const auto& icon : bar.Icons()) {
      s += icon->DoneIcon->ActiveSelf() ? (icon->FailIcon->ActiveSelf() ? "?" : "o") : "x";
    }
    return s;
  };
  EXPECT_EQ(marks(), "ooo");
  // Marks run from the first icon on, and the returned number is how many are marked so far: 1
  // gives xoo, 2 gives xxo.
  EXPECT_EQ(bar.MarkNextFailed(), 1);
  EXPECT_EQ(marks(), "xoo");
  EXPECT_EQ(bar.MarkNextFailed(), 2);
  EXPECT_EQ(marks(), "xxo");

  bar.Clear();
  // The children are counted after a frame has passed, by which time the cleared icons must have
  // left the bar.
  Frames(1);
  EXPECT_TRUE(bar.Icons().empty());
  EXPECT_EQ(barObject.ChildCount(), 0u);
  EXPECT_FALSE(frame.ActiveSelf());
  bar.CreateIcons(2);
  // Clear must also reset the position, or the next mark would start past the first of the new
  // icons.
  EXPECT_EQ(bar.Index(), 0);
  EXPECT_EQ(marks(), "oo");
}

TEST_F(GameUiTest, StopTextGrowsAlongACubeFacesTheCameraAndGoesAfterItsShowTime) {
  GameObject& cameraObject = GameObject::Create("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Engine::Camera>();
  // A turned camera, so that a text left at its default rotation would fail the angle check below.
  cameraObject.GetTransform().SetEulerAngles({10, 30, 0});
  GameObject& object = GameObject::Create("Stop");
  StopText& stop = object.AddComponent<StopText>();
  stop.TextMesh = Engine::Ref<Engine::TextMesh>(object.AddComponent<Engine::TextMesh>());
  // One entry leaves no choice, so the text shown is certain.
  stop.TextList = {"STOP!"};
  stop.Offset = {0, 1, 0};
  // At 60 frames a second the growth takes 30 frames and the whole showing 60.
  stop.SpawnTime = 0.5f;
  stop.ShowTime = 1.0f;
  // Turns false once the object is destroyed. The plain reference must not be used after that, so
  // the last check goes through this handle.
  const Engine::Ref<GameObject> handle(object);

  // Init takes a growth step at once with the current frame's time, so a frame has to run before
  // it.
  Frames(1);
  stop.Init({2, 0, 5});
  EXPECT_EQ(stop.TextMesh->Text(), "STOP!");
  Frames(14);
  // Init took the first step with the frame's time: t = 15/30 after 14 more frames.
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.125f, 1e-4f);
  // The given point plus Offset: (2, 0, 5) + (0, 1, 0).
  EXPECT_EQ(object.GetTransform().Position(), Vector3(2, 1, 5));
  EXPECT_NEAR(
      Engine::Quaternion::Angle(object.GetTransform().Rotation(), cameraObject.GetTransform().Rotation()),
      0.0f, 1e-3f);
  // That makes 35 steps, past the 30 of the growth: the scale stops at exactly 1, and the object
  // is still there because 60 have not passed.
  Frames(20);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(handle);
  // 65 steps are more than ShowTime's 60 but fewer than 90, so ShowTime counts from Init and not
  // from the end of the growth.
  Frames(30);
  EXPECT_FALSE(handle);
}

}  // namespace

namespace {

using namespace Template::Game::Scripts::UI;

// The members are public because the test body, a derived class, takes the address
// &UICounterTest::OnCount, which protected access would not allow under that name.
class UICounterTest : public TestSupport::EngineTest {
 public:
  void OnCount(const Template::Game::Scripts::Essentials::OnCountdown& e) { Told.push_back(e.Number); }
  std::vector<int> Told;
};

// The animation's events called by hand, as one pass per count would: the text after each call, and
// the callback's runs.
TEST_F(UICounterTest, EventsCountDownShowGoLaunchOnceAndSwitchOff) {
  GameObject& object = GameObject::Create("Counter");
  UICounter& counter = object.AddComponent<UICounter>();
  Engine::Text& text = object.AddComponent<Engine::Text>();
  Engine::Animator& animator = object.AddComponent<Engine::Animator>();
  counter.TextMesh = Engine::Ref<Engine::Text>(text);
  counter.AnimController = Engine::Ref<Engine::Animator>(animator);
  counter.StartNumber = 2;
  counter.GoSentence = "KICK!";
  // Both start switched off so that StartupCount has to switch them on.
  text.SetEnabled(false);
  animator.SetEnabled(false);
  int launches = 0;
  Template::Game::Scripts::Essentials::GameEvent<Template::Game::Scripts::Essentials::OnCountdown>::AddListener(
      this, &UICounterTest::OnCount);
  counter.StartupCount([&launches] { ++launches; });
  EXPECT_TRUE(text.Enabled());
  EXPECT_TRUE(animator.Enabled());
  EXPECT_EQ(text.GetText(), "2");

  // Each row is a call and the state it must leave. Next lowers the number but leaves the text, so
  // "2" stays until the following UpdateText writes "1". CkeckStart launches once the go is
  // showing and not again when repeated. The Next after the go switches text and animator off, and
  // a late UpdateText then changes nothing.
  const struct {
    void (UICounter::*Call)();
    const char* Text;
    int Launches;
    bool On;
  } steps[] = {
      {&UICounter::UpdateText, "2", 0, true},
      {&UICounter::CkeckStart, "2", 0, true},
      {&UICounter::Next, "2", 0, true},
      {&UICounter::UpdateText, "1", 0, true},
      {&UICounter::CkeckStart, "1", 0, true},
      {&UICounter::Next, "1", 0, true},
      {&UICounter::UpdateText, "KICK!", 0, true},
      {&UICounter::CkeckStart, "KICK!", 1, true},
      {&UICounter::CkeckStart, "KICK!", 1, true},
      {&UICounter::Next, "KICK!", 1, false},
      {&UICounter::UpdateText, "KICK!", 1, false},
  };
  int index = 0;
  for (const auto& step : steps) {
    (counter.*step.Call)();
    EXPECT_EQ(text.GetText(), step.Text) << index;
    EXPECT_EQ(launches, step.Launches) << index;
    EXPECT_EQ(text.Enabled(), step.On) << index;
    EXPECT_EQ(animator.Enabled(), step.On) << index;
    ++index;
  }
  // Each number shown is announced once (for the beeps and the go), and nothing after the go.
  EXPECT_EQ(Told, (std::vector<int>{2, 1, 0}));
}

}  // namespace
