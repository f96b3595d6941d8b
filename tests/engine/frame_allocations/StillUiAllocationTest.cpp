// A UI that stands still, with an event system looking under the pointer every frame: once it has settled,
// a frame takes nothing from the heap, wherever the pointer rests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Allocations.h"

namespace {

using namespace Engine;

class StillUiAllocationTest : public UiTest::UiFixture {
 protected:
  // Two canvases, a button with its caption, a text field showing a placeholder longer than a short
  // string holds, a faded group and a laid-out row of images.
  void BuildScene() {
    Canvas& back = MakeCanvas("Back");
    MakeImage("Backdrop", back, {0, 0}, {1080, 1920});
    Canvas& front = MakeCanvas("Front", 1);
    front.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.8f);
    Image& image = MakeImage("Button", front, {0, 300}, {400, 120});
    Button& button = image.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    button.AddListener([] {});
    MakeElement("Caption", image, {0, 0}, {400, 120}).GetGameObject().AddComponent<Text>().SetText("Go");
    Image& box = MakeImage("Field", front, {0, 0}, {600, 100});
    Text& shown = MakeElement("Shown", box, {0, 0}, {600, 100}).GetGameObject().AddComponent<Text>();
    field = &box.GetGameObject().AddComponent<InputField>();
    field->SetTextComponent(&shown);
    field->SetPlaceholder("Type the event's name here");
    RectTransform& row = MakeElement("Row", front, {0, -300}, {900, 100});
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(10.0f);
    for (int i = 0; i < 6; ++i) {
      MakeImage("Cell", row, {0, 0}, {100, 80});
    }
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
  }

  // Allocations of 60 frames after 10 to settle.
  std::size_t SettledFrames() {
    Frames(10);
    const std::size_t before = FrameAllocations::Count();
    Frames(60);
    return FrameAllocations::Count() - before;
  }

  InputField* field = nullptr;
};

TEST_F(StillUiAllocationTest, ASettledFrameAllocatesNothingWhereverThePointerRests) {
  BuildScene();
  struct Rest {
    const char* Where;
    Vector2 Pointer;
  };
  // Screen pixels: the canvases' centre is (540, 960) at a scale of 1.
  const std::vector<Rest> rests = {
      {"over the button", {540, 1260}},
      {"over the row", {540, 660}},
      {"over the backdrop only", {40, 40}},
      {"off the screen", {-50, -50}},
  };
  for (const Rest& rest : rests) {
    VirtualMouse::MoveTo(rest.Pointer);
    EXPECT_EQ(SettledFrames(), 0u) << rest.Where;
  }
}

TEST_F(StillUiAllocationTest, AFocusedFieldThatNothingIsTypedIntoAllocatesNothing) {
  BuildScene();
  for (const std::string text : {"", "a name longer than a short string"}) {
    field->SetText(text);
    VirtualMouse::Click({540, 960});
    Frames(1);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(SettledFrames(), 0u) << "text '" << text << "'";
  }
}

}  // namespace
