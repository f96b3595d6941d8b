/*
 * Drives the UI event system with a virtual mouse and virtual fingers and checks what is hit,
 * hovered, clicked and typed into. Tests build a canvas with images and buttons, queue input and
 * run frames so that the engine handles it. Buttons made by MakeButton append their name to
 * Clicks, so comparing that list checks which buttons were clicked, how often and in what order.
 * Positions of elements count from their parent's centre, pointer positions from the screen's
 * corner, so an element at {0, 0} on a canvas lies at (540, 960).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class EventSystemTest : public UiTest::UiFixture {
 protected:
  // A button with an image of `size` at `center`; its clicks are recorded under `name`.
  Button& MakeButton(const std::string& name, Component& parent, Vector2 center, Vector2 size) {
    // The image on the same object is what the pointer hits; the button reacts to it.
    Image& image = MakeImage(name, parent, center, size);
    Button& button = image.GetGameObject().AddComponent<Button>();
    // The name is captured as a copy, because the listener runs long after the caller's string may
    // be gone.
    button.AddListener([this, name] { Clicks.push_back(name); });
    return button;
  }
  static EventSystem& MakeEventSystem() {
    return GameObject::Create("EventSystem").AddComponent<EventSystem>();
  }

  // A mouse click at a canvas point (the screen is one pixel per unit, centre at 540, 960).
  void ClickAt(Vector2 screen) {
    VirtualMouse::Click(screen);
    // Input is handled while a frame runs, so the result of a click can be checked only after
    // this.
    Frames(1);
  }

  // Names of clicked buttons in the order their listeners ran. It is not cleared between clicks,
  // so later checks in a test see earlier clicks too.
  std::vector<std::string> Clicks;
};

TEST_F(EventSystemTest, CurrentIsAbsentWithoutAnEventSystem) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EventSystem& events = MakeEventSystem();
  EXPECT_EQ(EventSystem::Current(), &events);
  // Disabling takes effect at once, without a frame in between.
  events.SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, PointerOverUiForMouseAndFingers) {
  Canvas& canvas = MakeCanvas("Canvas");
  // The panel covers x from 440 to 640 and y from 860 to 1060 on the screen, so (540, 960) and
  // (600, 1000) hit it while (10, 10) and (900, 1000) miss.
  MakeImage("Panel", canvas, {0, 0}, {200, 200});
  EventSystem& events = MakeEventSystem();

  VirtualMouse::MoveTo({540, 960});
  Frames(1);
  EXPECT_TRUE(events.IsPointerOverGameObject());
  VirtualMouse::MoveTo({10, 10});
  Frames(1);
  EXPECT_FALSE(events.IsPointerOverGameObject());

  // The finger's id is 4. With an id the question is about that finger; without one it is about
  // the mouse, which still rests at (10, 10).
  VirtualFinger finger(4);
  finger.Press({600, 1000});
  Frames(1);
  EXPECT_TRUE(events.IsPointerOverGameObject(4));
  EXPECT_FALSE(events.IsPointerOverGameObject(5)) << "no such finger";
  finger.MoveTo({900, 1000});
  Frames(1);
  EXPECT_FALSE(events.IsPointerOverGameObject(4));
}

TEST_F(EventSystemTest, RaycastSkipsHiddenDisabledAndNonTargetGraphics) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = MakeImage("Panel", canvas, {0, 0}, {200, 200});
  const Vector2 center{540, 960};
  // Establishes that the panel is hit before anything is switched off; otherwise the empty results
  // below would prove nothing. Each switch is turned back on before the next is tried, so each is
  // tested alone. The raycast needs neither an event system nor a frame to see a change.
  EXPECT_EQ(EventSystem::RaycastAll(center).size(), 1u);
  image.SetRaycastTarget(false);
  EXPECT_TRUE(EventSystem::RaycastAll(center).empty());
  image.SetRaycastTarget(true);
  image.SetEnabled(false);
  EXPECT_TRUE(EventSystem::RaycastAll(center).empty());
  image.SetEnabled(true);
  canvas.SetEnabled(false);
  EXPECT_TRUE(EventSystem::RaycastAll(center).empty());
  canvas.SetEnabled(true);
  image.GetGameObject().SetActive(false);
  EXPECT_TRUE(EventSystem::RaycastAll(center).empty());
}

TEST_F(EventSystemTest, CanvasGroupThatLetsRaycastsThroughHidesItsChildrenFromThePointer) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& window = MakeElement("Window", canvas, {0, 0}, {1080, 1920});
  // The group sits on the window, not on the button, so its effect must reach down to children.
  // The window has no graphic of its own, which leaves the button as the only thing to hit.
  CanvasGroup& group = window.GetGameObject().AddComponent<CanvasGroup>();
  MakeButton("Ok", window, {0, 0}, {200, 100});
  EventSystem& events = MakeEventSystem();
  VirtualMouse::MoveTo({540, 960});
  Frames(1);
  ASSERT_TRUE(events.IsPointerOverGameObject());

  group.SetBlocksRaycasts(false);
  // Asked before another frame runs: the answer follows the group's setting at once, though the
  // mouse has not moved.
  EXPECT_FALSE(events.IsPointerOverGameObject());
  ClickAt({540, 960});
  EXPECT_TRUE(Clicks.empty());

  // A disabled group component no longer has any effect.
  group.SetEnabled(false);
  // The group's raycast setting is still off here; being disabled is what makes it count for
  // nothing.
  EXPECT_TRUE(events.IsPointerOverGameObject());
  ClickAt({540, 960});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(EventSystemTest, NonInteractableGroupKeepsThePointerButTakesNoClicks) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& window = MakeElement("Window", canvas, {0, 0}, {1080, 1920});
  CanvasGroup& group = window.GetGameObject().AddComponent<CanvasGroup>();
  Button& ok = MakeButton("Ok", window, {0, 0}, {200, 100});
  EventSystem& events = MakeEventSystem();
  // Unlike turning raycasts off, this leaves the button in the pointer's way: it is still hit, but
  // not clicked.
  group.SetInteractable(false);
  ClickAt({540, 960});
  EXPECT_TRUE(events.IsPointerOverGameObject());
  EXPECT_TRUE(Clicks.empty());
  // The button's own switch is on, so the answer must include the group above it.
  EXPECT_FALSE(ok.IsInteractable());
  group.SetInteractable(true);
  // Now the group allows clicks and the button itself does not. Both have to agree before a click
  // counts.
  ok.SetInteractable(false);
  ClickAt({540, 960});
  EXPECT_TRUE(Clicks.empty());
  ok.SetInteractable(true);
  ClickAt({540, 960});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(EventSystemTest, TopMostButtonGetsTheClick) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  // The button on the higher canvas is made first, so only the sort order can put it on top.
  // LowFirst and LowSecond share one place on the same canvas, where the later sibling wins.
  MakeButton("HighButton", high, {0, 0}, {100, 100});
  MakeButton("LowFirst", low, {0, 200}, {100, 100});
  MakeButton("LowSecond", low, {0, 200}, {100, 100});
  MakeButton("LowUnderHigh", low, {0, 0}, {300, 300});
  MakeEventSystem();

  ClickAt({540, 960});
  ClickAt({540, 1160});
  // x = 660 lies outside HighButton, which ends at 590, but inside LowUnderHigh, which reaches
  // 690. The lower canvas gets clicks wherever the upper one leaves it free.
  ClickAt({540 + 120, 960});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"HighButton", "LowSecond", "LowUnderHigh"}));
}

TEST_F(EventSystemTest, ImageAboveAButtonSwallowsTheClick) {
  Canvas& canvas = MakeCanvas("Canvas");
  MakeButton("Under", canvas, {0, 0}, {100, 100});
  // Made after the button, so it lies on top. It has no button of its own, yet the click is not
  // handed on to the one below.
  Image& cover = MakeImage("Cover", canvas, {0, 0}, {400, 400});
  MakeEventSystem();
  ClickAt({540, 960});
  EXPECT_TRUE(Clicks.empty());
  cover.SetRaycastTarget(false);
  ClickAt({540, 960});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Under"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  Canvas& canvas = MakeCanvas("Canvas");
  MakeButton("Left", canvas, {-200, 0}, {100, 100});
  MakeButton("Right", canvas, {200, 0}, {100, 100});
  MakeEventSystem();
  // Screen x 340 is the middle of Left and 740 the middle of Right. Neither button may count a
  // click that is pressed on one and released on the other.
  VirtualMouse::Press({340, 960});
  Frames(1);
  VirtualMouse::Release({740, 960});
  Frames(1);
  EXPECT_TRUE(Clicks.empty());

  // A touch works like the mouse; a cancelled touch clicks nothing.
  VirtualFinger finger(2);
  finger.Press({740, 960});
  // Holding the finger down for an extra frame must not prevent the click.
  Frames(2);
  finger.Release();
  Frames(1);
  finger.Press({740, 960});
  Frames(1);
  finger.Cancel();
  Frames(2);
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(EventSystemTest, ItTellsOfEachClickItDeliveredAndOfNoOther) {
  Canvas& canvas = MakeCanvas("Canvas");
  Button& ok = MakeButton("Ok", canvas, {0, 0}, {200, 100});
  // A plain image takes the pointer but has nothing to click, so it tells a hit from a delivered
  // click.
  MakeImage("Plain", canvas, {0, 300}, {200, 100});
  EventSystem& events = MakeEventSystem();
  int told = 0;
  const ScopedConnection connection = events.OnClick().Subscribe(this, [&told] { ++told; });
  ClickAt({540, 960});
  EXPECT_EQ(told, 1);
  // An image that takes no clicks, empty screen, and a button that cannot be pressed now.
  ClickAt({540, 1260});
  ClickAt({100, 100});
  ok.SetInteractable(false);
  ClickAt({540, 960});
  // Still 1: none of the three clicks since then reached a button that could be pressed.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(EventSystemTest, ListenersAddedTwiceRunTwice) {
  Canvas& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton("Once", canvas, {0, 0}, {100, 100});
  // MakeButton has already added a listener. This one joins it instead of replacing it, and they
  // run in the order they were added.
  button.AddListener([this] { Clicks.push_back("again"); });
  MakeEventSystem();
  ClickAt({540, 960});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Once", "again"}));
}

TEST_F(EventSystemTest, InputFieldTakesFocusTypingAndBackspace) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& box = MakeImage("Field", canvas, {0, 0}, {400, 80});
  InputField& field = box.GetGameObject().AddComponent<InputField>();
  Text& label = MakeElement("Label", box, {0, 0}, {400, 80}).GetGameObject().AddComponent<Text>();
  field.SetTextComponent(&label);
  field.SetPlaceholder("name");
  std::vector<std::string> ended;
  field.OnEndEdit().Subscribe(this, [&ended](const std::string& s) { ended.push_back(s); });
  MakeEventSystem();
  Frames(1);
  // While the field is empty and unfocused, its text component shows the placeholder.
  EXPECT_EQ(label.GetText(), "name");

  InputSystem& input = InputSystem::Current();
  // Nothing has focus yet, so this text must be dropped, not kept for the field that is focused
  // later.
  input.Queue(InputEvent::Typed("ignored"));
  Frames(1);
  EXPECT_EQ(field.GetText(), "");

  ClickAt({540, 960});
  EXPECT_TRUE(field.IsFocused());
  // The é takes two bytes in UTF-8. The single backspace below must take away only the "o" and
  // leave those bytes whole.
  input.Queue(InputEvent::Typed("h\xC3\xA9llo"));
  Frames(1);
  input.Queue(InputEvent::KeyEvent(InputEvent::Kind::KeyDown, KeyCode::Backspace));
  input.Queue(InputEvent::KeyEvent(InputEvent::Kind::KeyUp, KeyCode::Backspace));
  Frames(1);
  EXPECT_EQ(field.GetText(), "h\xC3\xA9ll");
  // The label shows a caret after the text while the field has focus; GetText never includes it.
  EXPECT_EQ(label.GetText(), "h\xC3\xA9ll|");

  // A click elsewhere ends the edit.
  ClickAt({10, 10});
  EXPECT_FALSE(field.IsFocused());
  // The callback gets the final text, and exactly once: neither typing nor the backspace reported
  // an end.
  EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9ll"}));
  EXPECT_EQ(label.GetText(), "h\xC3\xA9ll");
}

// The hover test runs again only when the mouse or the UI changed: each change under a still mouse is seen
// in the next frame, and a press goes to what is under the mouse then.
TEST_F(EventSystemTest, HoverAndPressFollowTheUiChangingUnderAStillMouse) {
  Canvas& canvas = MakeCanvas("Canvas");
  Button& a = MakeButton("A", canvas, {0, 0}, {200, 100});
  Button& b = MakeButton("B", canvas, {400, 0}, {200, 100});
  Image& bImage = *b.GetComponent<Image>();
  CanvasGroup& bGroup = b.GetGameObject().AddComponent<CanvasGroup>();
  MakeEventSystem();
  VirtualMouse::MoveTo({540, 960});
  Frames(2);
  // One step: what is done to the UI and which button must be highlighted afterwards, with nullptr
  // for neither.
  struct Change {
    const char* Name;
    std::function<void()> Make;
    const Button* Hovered;
  };
  // The steps build on each other and must keep their order. A leaves the centre, B takes its
  // place, and the pairs that follow switch one thing off and on again, so that each starts with B
  // under the mouse.
  const std::vector<Change> changes = {
      {"A moves away",
       [&] {
         RectTransform::Of(a.GetGameObject()).SetAnchoredPosition({0, 400});
       },
       nullptr},
      {"B moves under",
       [&] {
         RectTransform::Of(b.GetGameObject()).SetAnchoredPosition({0, 0});
       },
       &b},
      {"B's image lets the pointer through", [&] { bImage.SetRaycastTarget(false); }, nullptr},
      {"and takes it again", [&] { bImage.SetRaycastTarget(true); }, &b},
      {"B's image is disabled", [&] { bImage.SetEnabled(false); }, nullptr},
      {"and enabled", [&] { bImage.SetEnabled(true); }, &b},
      {"B's group lets rays through", [&] { bGroup.SetBlocksRaycasts(false); }, nullptr},
      {"and blocks them again", [&] { bGroup.SetBlocksRaycasts(true); }, &b},
      {"B is hidden", [&] { b.GetGameObject().SetActive(false); }, nullptr},
      {"B is shown", [&] { b.GetGameObject().SetActive(true); }, &b},
      {"the canvas is disabled", [&] { canvas.SetEnabled(false); }, nullptr},
      {"and enabled", [&] { canvas.SetEnabled(true); }, &b},
      {"A grows under the mouse over B",
       [&] {
         RectTransform::Of(a.GetGameObject()).SetAnchoredPosition({0, 0});
         // B was made after A and would stay on top where they overlap. Moving A to the end of the
         // siblings is what lets it take the pointer.
         a.GetGameObject().GetTransform().SetSiblingIndex(5);
       },
       &a},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.Name);
    change.Make();
    Frames(1);
    for (const Button* button : {&a, &b}) {
      // Both sides are true or false, so this also fails when the wrong button is highlighted or
      // an old highlight stays behind.
      EXPECT_EQ(button->CurrentSelectionState() == SelectionState::Highlighted, button == change.Hovered)
          << button->GetGameObject().Name();
    }
  }
  // The mouse has not moved since the start. The press must go to A, which only came to lie there
  // in the last step.
  VirtualMouse::Press({540, 960});
  Frames(1);
  EXPECT_EQ(a.CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(b.CurrentSelectionState(), SelectionState::Normal);
  VirtualMouse::Release({540, 960});
  Frames(1);
  EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
}

}  // namespace
