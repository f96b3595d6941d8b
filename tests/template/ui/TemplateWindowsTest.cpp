/*
 * Takes the template windows, built by their prefab functions, through Init, Open and Close while
 * stepping frames, and checks their status events and the positions, scales and switches they
 * leave behind. A window must be initialised before it is opened, and its transitions end on later
 * frames, except for the tutorial window, which switches at once. The tests also cut transitions
 * short, press buttons twice and destroy a window in mid-action, to show that a stopped or
 * orphaned action no longer reaches it. The status events gather in the fixture's Events list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/services/CurrencyImpl.h"
#include "template/services/LevelImpl.h"
#include "template/ui/CurrencyWindow.h"
#include "template/ui/ITutoUI.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/WinWindow.h"
#include "template/ui/WindowPrefabs.h"
#include "tests/support/FailureOf.h"
#include "tests/template/ui/WindowTestFixture.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using Status = WindowVisibilityStatus;

class TemplateWindowsTest : public TemplateUiTest::WindowTest {
 protected:
  // Reads x alone and takes it for the whole scale of the button.
  static float ScaleOf(const ButtonUI& button) { return button.Rect()->GetTransform().LocalScale().x; }
};

TEST_F(TemplateWindowsTest, WinWindowOpensWithAnOvershootingButtonAndEndsOpenedAtItsEnds) {
  WinWindow& window = WindowPrefabs::MakeWinWindow();
  window.Init();
  EXPECT_EQ(window.VisibilityStatus(), Status::Closed);
  EXPECT_FLOAT_EQ(window.WinRect()->AnchoredPosition().y, 700.0f);
  EXPECT_FLOAT_EQ(ScaleOf(*window.NextButton()), 0.0f);
  // Recording begins after Init, so the list holds only what Open causes.
  Record(window);

  window.Open();
  // Keeps the peak scale seen on the way. The button must pass 1.05 and then settle at exactly 1,
  // which a plain growth from 0 to 1 would not do.
  float largest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    largest = std::max(largest, ScaleOf(*window.NextButton()));
    EXPECT_EQ(window.VisibilityStatus(), Status::Opening) << frame;
  }
  // The window is still opening after 20 frames, and the twenty-first completes it.
  Frames(1);
  EXPECT_EQ(Events, (std::vector<Status>{Status::Opening, Status::Opened}));
  EXPECT_FLOAT_EQ(window.WinRect()->AnchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(*window.NextButton()), 1.0f);
  EXPECT_GT(largest, 1.05f);
  EXPECT_TRUE(window.GetCanvasGroup()->Interactable());
}

TEST_F(TemplateWindowsTest, ACloseDuringTheOpeningStopsItAndEndsClosedAtTheClosingEnds) {
  // The panel and button getters belong to the concrete windows, so each row casts back to the
  // type that its own Make created; mixing the functions of two rows would make the cast invalid.
  struct Case {
    const char* Name;
    EndLevelWindow& (*Make)();
    Engine::RectTransform* (*Panel)(EndLevelWindow&);
    ButtonUI* (*Button)(EndLevelWindow&);
  };
  const Case cases[] = {
      {"win", []() -> EndLevelWindow& { return WindowPrefabs::MakeWinWindow(); },
       [](EndLevelWindow& w) { return static_cast<WinWindow&>(w).WinRect(); },
       [](EndLevelWindow& w) { return static_cast<WinWindow&>(w).NextButton(); }},
      {"lose", []() -> EndLevelWindow& { return WindowPrefabs::MakeLoseWindow(); },
       [](EndLevelWindow& w) { return static_cast<LoseWindow&>(w).LoseRect(); },
       [](EndLevelWindow& w) { return static_cast<LoseWindow&>(w).RetryButton(); }},
  };
  for (const Case& c : cases) {
    EndLevelWindow& window = c.Make();
    window.Init();
    // Drops the previous window's events, since both cases share one list.
    Events.clear();
    Record(window);
    window.Open();
    Seconds(0.1);
    const float stoppedY = c.Panel(window)->AnchoredPosition().y;
    // The panel must be strictly between its ends, 700 and 0; at either end the comparisons below
    // would prove nothing.
    ASSERT_LT(stoppedY, 700.0f) << c.Name;
    ASSERT_GT(stoppedY, 0.0f) << c.Name;
    window.Close();
    EXPECT_EQ(window.VisibilityStatus(), Status::Closing) << c.Name;
    // The closing starts where the opening stopped: nothing moved before its first step.
    EXPECT_FLOAT_EQ(c.Panel(window)->AnchoredPosition().y, stoppedY) << c.Name;
    Frames(1);
    EXPECT_GT(c.Panel(window)->AnchoredPosition().y, stoppedY) << c.Name;
    Seconds(0.5);
    // There is no Opened entry: the stopped opening must not report its end after the close has
    // begun.
    EXPECT_EQ(Events, (std::vector<Status>{Status::Opening, Status::Closing, Status::Closed})) << c.Name;
    EXPECT_FLOAT_EQ(c.Panel(window)->AnchoredPosition().y, 700.0f) << c.Name;
    EXPECT_FLOAT_EQ(ScaleOf(*c.Button(window)), 0.0f) << c.Name;
    EXPECT_FALSE(window.GetCanvas()->Enabled()) << c.Name;
  }
}

TEST_F(TemplateWindowsTest, TheLoseButtonPressedTwiceClosesOnce) {
  // Clicks reach the UI buttons through an event system, so the scene needs one.
  Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  LoseWindow& window = WindowPrefabs::MakeLoseWindow();
  window.Init();
  window.Open();
  Seconds(0.5);
  ASSERT_EQ(window.VisibilityStatus(), Status::Opened);
  Record(window);
  // The position is taken while the window is fully open, because closing moves the panel and
  // shrinks the button. Both clicks then go to the same point.
  const Engine::Rect button = window.RetryButton()->Rect()->ScreenRect();
  const Engine::Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};

  Engine::VirtualMouse::Click(centre);
  Frames(1);
  EXPECT_EQ(Events, (std::vector<Status>{Status::Closing}));
  Engine::VirtualMouse::Click(centre);
  Frames(1);
  // Calls the window directly, so a repeated request is covered even if the second click misses
  // the shrinking button. A closing window must ignore it and report Closed once.
  window.NextLevel();
  Seconds(0.5);
  EXPECT_EQ(Events, (std::vector<Status>{Status::Closing, Status::Closed}));
}

// Only the window component goes; its object, the rectangles it animates and its button stay. What the
// window started before (a transition, the button's click, the count-down) must not reach it afterwards.
TEST_F(TemplateWindowsTest, AWindowWhoseComponentAloneIsDestroyedIsNoLongerCalled) {
  Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  LevelImpl level("Main");
  CurrencyImpl coins("Coins");
  coins.Init(nullptr);
  // Opens a window and waits until the transition has ended, for the rows that need a finished
  // opening before their last action.
  const auto opened = [this](WindowImpl& window) -> WindowImpl& {
    window.Open();
    Seconds(0.5);
    return window;
  };
  struct Case {
    const char* Name;
    // Makes a window and starts what ends on a later frame.
    std::function<WindowImpl&()> Start;
  };
  const Case cases[] = {
      {"win opening",
       []() -> WindowImpl& {
         WinWindow& w = WindowPrefabs::MakeWinWindow();
         w.Init();
         w.Open();
         return w;
       }},
      {"lose closing",
       [&]() -> WindowImpl& {
         LoseWindow& w = WindowPrefabs::MakeLoseWindow();
         w.Init();
         opened(w).Close();
         return w;
       }},
      {"currency opening",
       [&]() -> WindowImpl& {
         CurrencyWindow& w = WindowPrefabs::MakeCurrencyWindow();
         w.Init(&coins);
         w.Open();
         return w;
       }},
      {"currency closing",
       [&]() -> WindowImpl& {
         CurrencyWindow& w = WindowPrefabs::MakeCurrencyWindow();
         w.Init(&coins);
         opened(w).Close();
         return w;
       }},
      {"level closing",
       [&]() -> WindowImpl& {
         // Init leaves this window opened, so it can be closed without opening it first.
         LevelWindow& w = WindowPrefabs::MakeLevelWindow();
         w.Init(&level);
         w.Close();
         return w;
       }},
      {"level opening",
       [&]() -> WindowImpl& {
         LevelWindow& w = WindowPrefabs::MakeLevelWindow();
         w.Init(&level);
         w.Close();
         // Open is ignored while the window is opened, so an opening can start only after this
         // close has run to its end.
         Seconds(0.5);
         w.Open();
         return w;
       }},
      {"win button clicked",
       [&]() -> WindowImpl& {
         WinWindow& w = WindowPrefabs::MakeWinWindow();
         w.Init();
         return opened(w);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WindowImpl& window = c.Start();
    Engine::GameObject& object = window.GetGameObject();
    // The canvas and its group stay on the object, so these references remain usable after the
    // window component is gone. The window reference does not.
    Engine::Canvas& canvas = *window.GetCanvas();
    Engine::CanvasGroup& group = *window.GetCanvasGroup();
    // Records the switches before the destroy; any later change would mean that something still
    // acted for the missing window.
    const bool canvasOn = canvas.Enabled();
    const bool interactable = group.Interactable();
    Engine::Destroy(window);
    Frames(1);
    ASSERT_EQ(object.GetComponent<WindowImpl>(), nullptr);
    // Any window with a button is clicked, not only the row named after it, so the click is also
    // tried after an interrupted opening or closing.
    if (const auto* button = object.GetComponentInChildren<Engine::Button>()) {
      const Engine::Rect r = Engine::RectTransform::Of(button->GetGameObject()).ScreenRect();
      Engine::VirtualMouse::Click({r.x + r.width / 2, r.y + r.height / 2});
      Frames(1);
    }
    // Long enough for the transitions started above to have ended, had they gone on.
    Seconds(0.5);
    // WindowOpened would have made the group interactable, WindowClosed switched the canvas off, and the
    // click's Close the group non-interactable.
    EXPECT_EQ(canvas.Enabled(), canvasOn);
    EXPECT_EQ(group.Interactable(), interactable);
    // Removes what is left, so that the next case starts without this window's canvas and button.
    Engine::Destroy(object);
    Frames(1);
  }
}

TEST_F(TemplateWindowsTest, ACountdownOfADestroyedLevelWindowEndsWithoutLaunching) {
  LevelImpl level("Main");
  LevelWindow& window = WindowPrefabs::MakeLevelWindow();
  window.Init(&level);
  int launches = 0;
  window.OnDecountEnded().Subscribe(&launches, [&] { ++launches; });
  // The counter is fetched first because the window cannot be asked for it after its destroy. It
  // is a separate component and goes on counting alone.
  auto& counter = *window.TextCounter();
  window.StartDecount();
  Engine::Destroy(window);
  Seconds(6.0);
  EXPECT_EQ(counter.Number(), -1) << "the count-down ran to its end";
  // The count reached its end, yet the launch event belongs to the window and is not raised once
  // that is gone.
  EXPECT_EQ(launches, 0);
}

TEST_F(TemplateWindowsTest, LevelWindowStartsOpenedAndIgnoresOpenUntilClosed) {
  LevelImpl level("Main");
  LevelWindow& window = WindowPrefabs::MakeLevelWindow();
  window.Init(&level);
  Record(window);
  Engine::RectTransform& header = *window.GetLevelProgressUI()->Rect();
  EXPECT_EQ(window.VisibilityStatus(), Status::Opened);
  // 350 is where the header starts, not where an opening leaves it. Because the first Open is
  // ignored, it stays there until a close moves it to 300, and the next opening brings it to 0.
  EXPECT_FLOAT_EQ(header.AnchoredPosition().y, 350.0f);
  EXPECT_EQ(window.ScoreCanvas()->Scores().size(), 5u);

  window.Open();
  Seconds(0.5);
  EXPECT_TRUE(Events.empty());
  EXPECT_FLOAT_EQ(header.AnchoredPosition().y, 350.0f);

  window.Close();
  Seconds(0.3);
  EXPECT_FLOAT_EQ(header.AnchoredPosition().y, 300.0f);
  window.Open();
  Seconds(0.4);
  EXPECT_FLOAT_EQ(header.AnchoredPosition().y, 0.0f);
  EXPECT_EQ(Events, (std::vector<Status>{Status::Closing, Status::Closed, Status::Opening, Status::Opened}));
}

TEST_F(TemplateWindowsTest, CurrencyWindowSlidesFromItsFirstPositionThenFromTheClosedOne) {
  CurrencyImpl coins("Coins");
  coins.Init(nullptr);
  coins.SetCurrency(42);
  CurrencyWindow& window = WindowPrefabs::MakeCurrencyWindow();
  window.Init(&coins);
  Engine::RectTransform& counter = *window.GetCurrencyUI()->Rect();
  EXPECT_EQ(window.VisibilityStatus(), Status::Closed);
  EXPECT_FLOAT_EQ(counter.AnchoredPosition().x, 350.0f);

  // The counter starts at 350, beyond the closed position: the first opening runs from 350 to 0,
  // the close from 0 to 300, and the second opening from 300 to 0. The rows run in order on one
  // window, each starting where the last one ended.
  const struct {
    void (CurrencyWindow::*Call)();
    double Seconds;
    float X;
    Status End;
  } steps[] = {
      {&CurrencyWindow::Open, 0.4, 0.0f, Status::Opened},
      {&CurrencyWindow::Close, 0.25, 300.0f, Status::Closed},
      {&CurrencyWindow::Open, 0.4, 0.0f, Status::Opened},
  };
  for (const auto& step : steps) {
    (window.*step.Call)();
    Seconds(step.Seconds);
    EXPECT_FLOAT_EQ(counter.AnchoredPosition().x, step.X);
    EXPECT_EQ(window.VisibilityStatus(), step.End);
  }
}

TEST_F(TemplateWindowsTest, InitRefusesAMissingModel) {
  LevelWindow& level = WindowPrefabs::MakeLevelWindow();
  CurrencyWindow& currency = WindowPrefabs::MakeCurrencyWindow();
  using ZNV::Kit::BaseKit::Utils::PreconditionException;
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { level.Init(nullptr); }), "Object is null");
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { currency.Init(nullptr); }), "Object is null");
  // The refused Init stops before it sets a status, so both windows still report Opening. A
  // completed Init would have given Opened for the level window and Closed for the currency
  // window.
  EXPECT_EQ(level.VisibilityStatus(), Status::Opening);
  EXPECT_EQ(currency.VisibilityStatus(), Status::Opening);
}

TEST_F(TemplateWindowsTest, LevelWindowExtrasReachTheirWidgets) {
  Engine::GameObject& cameraObject = Engine::GameObject::Create("Camera");
  // The tag makes this the main camera, through which the spawned text is placed.
  cameraObject.SetTag("MainCamera");
  Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
  LevelImpl level("Main");
  LevelWindow& window = WindowPrefabs::MakeLevelWindow();
  window.Init(&level);

  window.ChangeLevel("LEVEL 7");
  EXPECT_EQ(Engine::GameObject::Find("Caption")->GetComponentInChildren<Engine::Text>()->GetText(),
            "LEVEL 7");
  window.UpdateTouchCenter({3, 4, 5});
  EXPECT_EQ(Engine::GameObject::Find("TouchCenter")->GetTransform().Position(), Engine::Vector3(3, 4, 5));

  // A world point, not a screen point: the sprite lands where the main camera sees it.
  const Engine::Vector3 world{0.5f, 1.0f, 8.0f};
  window.SpawnText(world);
  // The window holds a fixed set of score texts; the first spawn activates the first of them.
  const auto& first = *window.ScoreCanvas()->Scores()[0];
  const Engine::Vector3 screen = camera.WorldToScreenPoint(world);
  EXPECT_TRUE(first.GetGameObject().ActiveSelf());
  // Allows a hundredth of a pixel, since the position passes through several float conversions.
  EXPECT_NEAR(Engine::RectTransform::Of(first.GetGameObject()).ScreenPosition().x, screen.x, 1e-2f);
  EXPECT_NEAR(Engine::RectTransform::Of(first.GetGameObject()).ScreenPosition().y, screen.y, 1e-2f);
}

// Stands in for a tutorial hint and logs its calls in order, so that a missing, repeated or
// swapped call shows up.
class CountingHint final : public Engine::Behaviour, public ITutoUI {
 public:
  void Show() override { Calls.push_back("show"); }
  void Hide() override { Calls.push_back("hide"); }
  std::vector<std::string> Calls;
};

TEST_F(TemplateWindowsTest, TutoWindowPlacesItsCameraInScreenPixelsAndSwitchesTheHintAtOnce) {
  // Odd sizes reveal the integer halving: 1081 / 2 gives 540 and 2339 / 2 gives 1169, not 540.5
  // and 1169.5.
  Engine::Screen::SetSize(1081, 2339);
  TutoWindow& window = WindowPrefabs::MakeTutoWindow();
  Engine::GameObject& hintObject = Engine::GameObject::Create("Hint");
  // The hint must be a child before Init, which is when the window looks for one.
  hintObject.GetTransform().SetParent(&window.GetTransform(), false);
  CountingHint& hint = hintObject.AddComponent<CountingHint>();
  window.Init();
  Record(window);
  Engine::Camera& camera = *window.GetCamera();
  // Only x and y are placed by Open; the depth has to stay as the prefab set it.
  const float z = camera.GetTransform().Position().z;

  window.Open();
  EXPECT_EQ(window.VisibilityStatus(), Status::Opened);
  EXPECT_EQ(camera.GetTransform().Position(), Engine::Vector3(540.0f, 1169.0f, z));
  // The orthographic size is half the visible height, so with 1169 one world unit covers about one
  // screen pixel.
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 1169.0f);
  EXPECT_TRUE(camera.Enabled());
  window.Close();
  EXPECT_FALSE(camera.Enabled());
  // No frame has run between Open and Close, so both calls were made directly.
  EXPECT_EQ(hint.Calls, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(Events, (std::vector<Status>{Status::Opening, Status::Opened, Status::Closing, Status::Closed}));
}

TEST_F(TemplateWindowsTest, TutoWindowWithoutHintOrWithAHiddenOneOnlySwitchesItsCamera) {
  TutoWindow& window = WindowPrefabs::MakeTutoWindow();
  Engine::GameObject& hidden = Engine::GameObject::Create("HiddenHint");
  hidden.GetTransform().SetParent(&window.GetTransform(), false);
  CountingHint& hint = hidden.AddComponent<CountingHint>();
  // Hidden before Init, so the search passes over it and the window behaves as if it had no hint.
  hidden.SetActive(false);
  window.Init();
  EXPECT_EQ(window.Tuto(), nullptr);
  window.Open();
  EXPECT_TRUE(window.GetCamera()->Enabled());
  window.Close();
  EXPECT_TRUE(hint.Calls.empty());
  EXPECT_EQ(window.VisibilityStatus(), Status::Closed);
}

TEST_F(TemplateWindowsTest, CountdownShowsEachNumberThenGoAndLaunchesOnce) {
  LevelImpl level("Main");
  LevelWindow& window = WindowPrefabs::MakeLevelWindow();
  window.Init(&level);
  int launches = 0;
  std::vector<std::string> shown;
  window.OnDecountEnded().Subscribe(&launches, [&] {
    ++launches;
    // The launch goes into the same list as the shown texts, so its place after "GO!" proves the
    // order as well as the event.
    shown.push_back("launch");
  });
  auto& counter = *window.TextCounter();
  window.StartDecount();
  EXPECT_TRUE(counter.TextMesh->Enabled());
  // The first number is visible as soon as the count-down starts, before any frame, so it is noted
  // here; the loop records changes only.
  std::string last = counter.TextMesh->GetText();
  shown.push_back(last);
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames(1);
    // A text is recorded only while it is shown and differs from the last one, so a number that
    // stays for many frames counts once.
    if (counter.TextMesh->Enabled() && counter.TextMesh->GetText() != last) {
      last = counter.TextMesh->GetText();
      shown.push_back(last);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!", "launch"}));
  EXPECT_EQ(launches, 1);
  // Once finished, the counter hides its text and stops its animation, and its number rests at -1.
  EXPECT_FALSE(counter.TextMesh->Enabled());
  EXPECT_FALSE(counter.AnimController->Enabled());
  EXPECT_EQ(counter.Number(), -1);
}

}  // namespace
