/*
 * Checks that a button tints the image it targets according to its selection state, and that the
 * tint ends with the button. The first test drives a virtual mouse and a canvas group through a
 * fixed chain of steps, runs one frame after each, then compares the button's state and the
 * image's drawn colour. The drawn colour is the image's own colour multiplied, channel by channel,
 * by the colour for the state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class SelectableTintTest : public UiTest::UiFixture {};

// One pointer story, frame by frame: the state the button shows and the colour its image is drawn in.
TEST_F(SelectableTintTest, TargetGraphicFollowsHoverPressAndInteractability) {
  Canvas& canvas = MakeCanvas("Canvas");
  // The group sits on the canvas, above the button, so locking it tests that interactability is
  // inherited from a parent.
  CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
  Image& image = MakeImage("Button", canvas, {0, 0}, {200, 100});
  // Red at one half shows that the tint multiplies rather than replaces: highlighted gives (0.5 *
  // 1, 1 * 0.5, 1, 1).
  image.SetColor({0.5f, 1.0f, 1.0f, 1.0f});
  Button& button = image.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&clicks] { ++clicks; });
  button.SetTargetGraphic(&image);
  ColorBlock colors;
  // Each state lowers a different channel, so no two of them can be mistaken for each other in the
  // drawn colour. Normal keeps its default, which must leave the image's colour unchanged.
  colors.Highlighted = {1.0f, 0.5f, 1.0f, 1.0f};
  colors.Pressed = {1.0f, 1.0f, 0.5f, 1.0f};
  colors.Disabled = {1.0f, 1.0f, 1.0f, 0.25f};
  button.SetColors(colors);
  GameObject::Create("EventSystem").AddComponent<EventSystem>();

  // The image covers (440, 910) to (640, 1010), so this point is its centre and the next one is
  // well outside.
  const Vector2 over{540, 960};
  const Vector2 away{20, 20};
  struct Step {
    const char* What;
    void (*Act)(Vector2 over, Vector2 away, CanvasGroup& group);
    SelectionState State;
    Color Drawn;
  };
  // The order matters, as each step starts from the state the one before it left. Dragging away
  // keeps the button pressed until the release.
  const std::vector<Step> steps = {
      {"mouse away",
       [](Vector2, Vector2 a, CanvasGroup&) { VirtualMouse::MoveTo(a); },
       SelectionState::Normal,
       {0.5f, 1.0f, 1.0f, 1.0f}},
      {"mouse over",
       [](Vector2 o, Vector2, CanvasGroup&) { VirtualMouse::MoveTo(o); },
       SelectionState::Highlighted,
       {0.5f, 0.5f, 1.0f, 1.0f}},
      {"pressed over",
       [](Vector2 o, Vector2, CanvasGroup&) { VirtualMouse::Press(o); },
       SelectionState::Pressed,
       {0.5f, 1.0f, 0.5f, 1.0f}},
      {"held and dragged away",
       [](Vector2, Vector2 a, CanvasGroup&) { VirtualMouse::MoveTo(a); },
       SelectionState::Pressed,
       {0.5f, 1.0f, 0.5f, 1.0f}},
      {"released away",
       [](Vector2, Vector2 a, CanvasGroup&) { VirtualMouse::Release(a); },
       SelectionState::Normal,
       {0.5f, 1.0f, 1.0f, 1.0f}},
      {"over again",
       [](Vector2 o, Vector2, CanvasGroup&) { VirtualMouse::MoveTo(o); },
       SelectionState::Highlighted,
       {0.5f, 0.5f, 1.0f, 1.0f}},
      {"group locked",
       [](Vector2, Vector2, CanvasGroup& g) { g.SetInteractable(false); },
       SelectionState::Disabled,
       {0.5f, 1.0f, 1.0f, 0.25f}},
  };
  for (const Step& step : steps) {
    step.Act(over, away, group);
    Frames(1);
    EXPECT_EQ(button.CurrentSelectionState(), step.State) << step.What;
    const Color drawn = image.DrawnColor();
    EXPECT_FLOAT_EQ(drawn.r, step.Drawn.r) << step.What;
    EXPECT_FLOAT_EQ(drawn.g, step.Drawn.g) << step.What;
    EXPECT_FLOAT_EQ(drawn.b, step.Drawn.b) << step.What;
    EXPECT_FLOAT_EQ(drawn.a, step.Drawn.a) << step.What;
  }
  // The press began on the button but was released away from it, which must not count as a click.
  EXPECT_EQ(clicks, 0);
}

TEST_F(SelectableTintTest, AGraphicWithoutSelectableOrWhoseSelectableIsGoneKeepsItsColour) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& plain = MakeImage("Plain", canvas, {0, 0}, {10, 10});
  plain.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
  EXPECT_EQ(plain.DrawnColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));

  // The button lives on an object of its own, so it can be destroyed while the image it tints
  // stays.
  GameObject& holder = GameObject::Create("Holder");
  Button& button = holder.AddComponent<Button>();
  button.SetTargetGraphic(&plain);
  button.SetInteractable(false);
  // No frame has run since the button was disabled, so the tint must be worked out when asked for.
  // The factor comes from a default ColorBlock, so the test does not repeat its number.
  EXPECT_FLOAT_EQ(plain.DrawnColor().a, 0.8f * ColorBlock{}.Disabled.a);
  Destroy(holder);
  Frames(1);
  // The image's own colour was never overwritten, so it comes back exactly once the button is
  // gone.
  EXPECT_EQ(plain.DrawnColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

}  // namespace
