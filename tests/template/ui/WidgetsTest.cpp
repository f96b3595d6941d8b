/*
 * Drives the template's widgets under one canvas and checks the texts, fill amounts, tweens and
 * listeners that result. Widgets that control other components are wired to them by hand before
 * use, then driven by a direct call, a model such as a level or currency, or a click. Time moves
 * only when a test runs frames, so an animation can be inspected at an exact point, and a frame is
 * run after each destruction before its effect is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/services/CurrencyImpl.h"
#include "template/services/LevelImpl.h"
#include "template/ui/ButtonUI.h"
#include "template/ui/CurrencyUI.h"
#include "template/ui/DisplayUI.h"
#include "template/ui/LevelProgressUI.h"
#include "template/ui/ProgressBarUI.h"
#include "template/ui/SafeAreaFitter.h"
#include "tests/support/FailureOf.h"
#include "tests/template/ui/WindowTestFixture.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using Engine::GameObject;
using ZNV::Kit::BaseKit::Utils::PreconditionException;

class WidgetsTest : public TemplateUiTest::WindowTest {
 protected:
  // The base fixture is constructed first, so the runtime and the screen size exist when the
  // canvas is created.
  WidgetsTest() : _canvas(GameObject::Create("Canvas").AddComponent<Engine::Canvas>()) {}

  template <typename T>
  T& Add(const std::string& name) {
    GameObject& object = GameObject::Create(name);
    // Parented before the component is added, so the component is already under the canvas when it
    // is created.
    object.GetTransform().SetParent(&_canvas.GetTransform(), false);
    return object.AddComponent<T>();
  }

  struct Bar {
    ProgressBarUI* Ui;
    Engine::Image* Progress;
    Engine::Image* Fill;
    Engine::Image* Empty;
    Engine::Text* Label;
    // The order is progress, fill, empty. At rest the first two equal the progression and the
    // third is the remainder, so 0.3 reads {0.3, 0.3, 0.7}.
    std::vector<float> Fills() const {
      return {Progress->FillAmount(), Fill->FillAmount(), Empty->FillAmount()};
    }
  };
  // Builds five new objects per call, so a test that loops over cases gets a bar with no animation
  // left over from the case before.
  Bar MakeBar() {
    Bar bar{&Add<ProgressBarUI>("Bar"), &Add<Engine::Image>("Progress"), &Add<Engine::Image>("Fill"),
            &Add<Engine::Image>("Empty"), &Add<Engine::Text>("Percent")};
    bar.Ui->Wire({.Rect = &Engine::RectTransform::Of(bar.Ui->GetGameObject()),
                  .ProgressionImage = bar.Progress,
                  .TransparentImageFill = bar.Fill,
                  .TransparentImageEmpty = bar.Empty,
                  .ProgressionText = bar.Label});
    return bar;
  }

 private:
  Engine::Canvas& _canvas;
};

using Fills = std::vector<float>;

TEST_F(WidgetsTest, ASecondAnimatedChangeFirstJumpsTheRunningOneToItsEnd) {
  Bar bar = MakeBar();
  // The raw form sets the start value without animating, which gives the animation below a known
  // origin.
  bar.Ui->SetProgessionRaw(0.0f);
  bar.Ui->SetProgression(0.5f);
  // Two of the animation's six frames, so the bar must be strictly between 0 and 0.5.
  Frames(2);
  const float midway = bar.Progress->FillAmount();
  ASSERT_GT(midway, 0.0f);
  ASSERT_LT(midway, 0.5f);

  bar.Ui->SetProgression(0.8f);
  // No frame has run since the second call, so these values show the jump to the first target,
  // while the label already shows the second.
  EXPECT_EQ(bar.Fills(), (Fills{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(bar.Label->GetText(), "80%");
  Seconds(0.05);
  // Linear from 0.5: three of the six frames of the animation are past.
  EXPECT_NEAR(bar.Progress->FillAmount(), 0.65f, 1e-4f);
  // The empty part runs the other way, from 0.5 to 0.2, and is at 0.35 halfway.
  EXPECT_NEAR(bar.Empty->FillAmount(), 0.35f, 1e-4f);
  Seconds(0.05);
  EXPECT_NEAR(bar.Progress->FillAmount(), 0.8f, 1e-6f);
  EXPECT_NEAR(bar.Fill->FillAmount(), 0.8f, 1e-6f);
  EXPECT_NEAR(bar.Empty->FillAmount(), 0.2f, 1e-6f);
}

TEST_F(WidgetsTest, JumpsStopRunningAnimationsWhereTheyAreAndAResetNeverAnimates) {
  struct Case {
    const char* Name;
    float Animated;  // an animation running when the jump comes
    bool Raw;        // SetProgessionRaw, else SetProgression
    float Jump;
    Fills Expected;
    std::string Text;
  };
  const std::vector<Case> cases = {
      {"raw jump over an animation", 0.6f, true, 0.3f, {0.3f, 0.3f, 0.7f}, "30%"},
      {"reset through the animated form", 0.6f, false, 0.0f, {0.0f, 0.0f, 1.0f}, "0%"},
      {"raw jump to full", 0.2f, true, 1.0f, {1.0f, 1.0f, 0.0f}, "100%"},
  };
  for (const Case& c : cases) {
    Bar bar = MakeBar();
    bar.Ui->SetProgessionRaw(0.0f);
    bar.Ui->SetProgression(c.Animated);
    Frames(2);
    // A progression of 0 must land at once even through the animated form; the other two cases use
    // the raw form.
    c.Raw ? bar.Ui->SetProgessionRaw(c.Jump) : bar.Ui->SetProgression(c.Jump);
    EXPECT_EQ(bar.Fills(), c.Expected) << c.Name;
    EXPECT_EQ(bar.Label->GetText(), c.Text) << c.Name;
    EXPECT_FALSE(Engine::Tweens::IsTweening(*bar.Progress)) << c.Name;
    // Twice the length of the animation: a tween that had survived the jump would have moved the
    // images by now.
    Seconds(0.2);
    EXPECT_EQ(bar.Fills(), c.Expected) << c.Name;
  }
}

// Halves round up: 0.125 is 12.5 percent and shows 13%, while 0.994 stays at 99% and does not
// reach 100% early.
TEST_F(WidgetsTest, PercentTextRoundsToAWholeNumber) {
  Bar bar = MakeBar();
  const struct {
    float Progression;
    const char* Text;
  } cases[] = {{0.456f, "46%"}, {0.125f, "13%"}, {0.994f, "99%"}, {1.0f, "100%"}, {0.004f, "0%"}};
  for (const auto& c : cases) {
    bar.Ui->SetProgessionRaw(c.Progression);
    EXPECT_EQ(bar.Label->GetText(), c.Text) << c.Progression;
  }
}

TEST_F(WidgetsTest, LevelHeaderShowsOneBasedNumbersAndResetsItsBarOnLevelUp) {
  LevelImpl level("Main");
  level.Init(nullptr);
  // Set before the header is initialised, so Init has to pick up a value it never got a change
  // event for.
  level.SetProgression(0.4f);
  LevelProgressUI& header = Add<LevelProgressUI>("Header");
  DisplayUI& current = Add<DisplayUI>("Current");
  DisplayUI& next = Add<DisplayUI>("Next");
  Engine::Text& currentText = Add<Engine::Text>("CurrentText");
  Engine::Text& nextText = Add<Engine::Text>("NextText");
  current.Wire(Engine::RectTransform::Of(current.GetGameObject()), currentText);
  next.Wire(Engine::RectTransform::Of(next.GetGameObject()), nextText);
  Bar bar = MakeBar();
  header.Wire({.Rect = &Engine::RectTransform::Of(header.GetGameObject()),
               .CurrentLevelText = &current,
               .NextLevelText = &next,
               .ProgressBar = bar.Ui});
  header.Init(&level);
  EXPECT_EQ(currentText.GetText(), "1");
  EXPECT_EQ(nextText.GetText(), "2");
  // No frame has run, so Init shows the current progression directly; it is the later change to
  // 0.7 that animates.
  EXPECT_EQ(bar.Fills(), (Fills{0.4f, 0.4f, 0.6f}));

  level.SetProgression(0.7f);
  EXPECT_EQ(bar.Label->GetText(), "70%");
  EXPECT_TRUE(Engine::Tweens::IsTweening(*bar.Progress));
  // Levelling up comes while the bar is still on its way to 0.7. The reset to 0 must end that
  // animation, or it would go on filling the bar of the new level.
  level.LevelUp();
  EXPECT_EQ(currentText.GetText(), "2");
  EXPECT_EQ(nextText.GetText(), "3");
  EXPECT_EQ(bar.Fills(), (Fills{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(bar.Label->GetText(), "0%");
  EXPECT_FALSE(Engine::Tweens::IsTweening(*bar.Progress));

  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { header.Init(nullptr); }), "Object is null");
}

TEST_F(WidgetsTest, CurrencyCounterFollowsItsCurrencyUntilItIsGone) {
  CurrencyImpl coins("Coins");
  coins.Init(nullptr);
  coins.SetCurrency(12);
  CurrencyUI& counter = Add<CurrencyUI>("Counter");
  Engine::Text& text = Add<Engine::Text>("Value");
  counter.Wire(Engine::RectTransform::Of(counter.GetGameObject()), text);
  counter.Init(&coins);
  EXPECT_EQ(text.GetText(), "12");
  coins.GainCurrency(30);
  EXPECT_EQ(text.GetText(), "42");
  coins.SetCurrency(-7);
  EXPECT_EQ(text.GetText(), "-7");

  // Destroys the counter's object, while the currency and the separate text object live on. The
  // currency must then hold no listener, since a callback left behind would refer to a dead
  // widget.
  Engine::Destroy(counter.GetGameObject());
  Frames(1);
  coins.SetCurrency(5);
  EXPECT_FALSE(coins.OnValueChanged().HasListeners());
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { Add<CurrencyUI>("Other").Init(nullptr); }),
            "Object is null");
}

// Init adds to the button's listeners and does not replace them, so one click runs both callbacks
// in the order they were added. Code that initialises a widget twice gets two calls per click.
TEST_F(WidgetsTest, ButtonInitAddsOneMoreListenerEachTime) {
  ButtonUI& ui = Add<ButtonUI>("Button");
  Engine::Button& button = ui.GetGameObject().AddComponent<Engine::Button>();
  ui.Wire(Engine::RectTransform::Of(ui.GetGameObject()), button);
  std::vector<std::string> calls;
  ui.Init([&] { calls.push_back("first"); });
  ui.Init([&] { calls.push_back("second"); });
  button.OnPointerClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { ui.Init(nullptr); }), "Object is null");
}

class Owner final : public Engine::Behaviour {};

TEST_F(WidgetsTest, AButtonCallbackOfAnOwnerEndsWithTheOwnerOrWithTheWidget) {
  struct Case {
    const char* Name;
    // Which of the two goes before the click.
    bool DestroyOwner;
  };
  for (const Case c : {Case{"owner destroyed", true}, Case{"widget destroyed", false}}) {
    SCOPED_TRACE(c.Name);
    ButtonUI& ui = Add<ButtonUI>("Button");
    Engine::Button& button = ui.GetGameObject().AddComponent<Engine::Button>();
    ui.Wire(Engine::RectTransform::Of(ui.GetGameObject()), button);
    Owner& owner = Add<Owner>("Owner");
    int calls = 0;
    // This overload ties the callback to an owner as well as to the widget; the end of either must
    // remove it.
    ui.Init(owner, [&] { ++calls; });
    button.OnPointerClick();
    EXPECT_EQ(calls, 1);
    // The cast gives both branches of the conditional the common type Object&. Just the component
    // is destroyed, not its game object, so the button beside the widget can still be clicked
    // below.
    Engine::Destroy(c.DestroyOwner ? static_cast<Engine::Object&>(owner) : ui);
    Frames(1);
    button.OnPointerClick();
    EXPECT_EQ(calls, 1);
    // An unchanged count could also come from a listener that is skipped; this checks that it has
    // been removed.
    EXPECT_FALSE(button.OnClick().HasListeners());
  }
}

// The top anchor is (height - top + 0.75 * bottom) / height. In the first case that is 2340 - 240
// + 75 = 2175, in the last 2000 - 100 + 30 = 1930. The other sides use their insets unchanged: a
// right inset of 150 on a width of 1000 gives 0.85.
TEST_F(WidgetsTest, SafeAreaFitterAnchorsToTheSafeAreaWithTheTopRaisedByThreeQuartersOfTheBottomInset) {
  const struct {
    int Width, Height;
    Engine::SafeAreaInsets Insets;
    Engine::Vector2 Min, Max;
  } cases[] = {
      {1080, 2340, {.Top = 240.0f, .Bottom = 100.0f}, {0.0f, 100.0f / 2340.0f}, {1.0f, 2175.0f / 2340.0f}},
      {1080, 1920, {}, {0.0f, 0.0f}, {1.0f, 1.0f}},
      {1000,
       2000,
       {.Left = 50.0f, .Right = 150.0f, .Top = 100.0f, .Bottom = 40.0f},
       {0.05f, 0.02f},
       {0.85f, 1930.0f / 2000.0f}},
  };
  for (const auto& c : cases) {
    // Size and insets must be set before the fitter is added: the anchors are checked right after
    // that, with no frame in between.
    Engine::Screen::SetSize(c.Width, c.Height);
    Engine::Screen::SetSafeAreaInsets(c.Insets);
    SafeAreaFitter& fitter = Add<SafeAreaFitter>("Safe");
    const Engine::RectTransform& rect = Engine::RectTransform::Of(fitter.GetGameObject());
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, c.Min.x) << c.Width << "x" << c.Height;
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, c.Min.y) << c.Width << "x" << c.Height;
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, c.Max.x) << c.Width << "x" << c.Height;
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, c.Max.y) << c.Width << "x" << c.Height;
    // Created once: a later change of the safe area is not followed.
    Engine::Screen::SetSafeAreaInsets({});
    Frames(1);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, c.Max.y);
  }
}

}  // namespace
