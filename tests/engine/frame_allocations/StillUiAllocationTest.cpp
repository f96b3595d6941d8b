// A UI that stands still, with an event system looking under the pointer every frame: once it has settled,
// a frame takes nothing from the heap, wherever the pointer rests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

// Out of line, so the compiler never pairs an inlined malloc with a delete it cannot see.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace Engine;

class StillUiAllocationTest : public UiTest::UiFixture {
 protected:
  // Two canvases, a button with its caption, a faded group and a laid-out row of images.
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
    RectTransform& row = MakeElement("Row", front, {0, -300}, {900, 100});
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(10.0f);
    for (int i = 0; i < 6; ++i) {
      MakeImage("Cell", row, {0, 0}, {100, 80});
    }
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
  }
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
    Frames(10);
    const std::size_t before = allocations.load();
    Frames(60);
    EXPECT_EQ(allocations.load() - before, 0u) << rest.Where;
  }
}

}  // namespace
