// Which canvases the pointer and the drawing see, in which order: the root canvases of active objects, the
// higher sort order first, then the one later in the world's object order first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

class CanvasOrderTest : public UiTest::UiFixture {
 protected:
  static std::vector<std::string> Roots() {
    std::vector<std::string> names;
    for (const Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
      names.push_back(canvas->GetGameObject().Name());
    }
    return names;
  }
};

TEST_F(CanvasOrderTest, RootCanvasesComeBySortOrderThenLaterObjectsFirst) {
  GameObject& early = GameObject::Create("Early");
  MakeCanvas("Low", -1);
  MakeCanvas("First");
  Canvas& hidden = MakeCanvas("Hidden", 5);
  Canvas& disabled = MakeCanvas("Disabled", 5);
  Canvas& outer = MakeCanvas("Second");
  GameObject& nested = GameObject::Create("Nested");
  nested.GetTransform().SetParent(&outer.GetTransform(), false);
  nested.AddComponent<Canvas>().SetSortOrder(9);
  Canvas& doomed = MakeCanvas("Doomed", 3);
  MakeCanvas("Top", 2);
  hidden.GetGameObject().SetActive(false);
  disabled.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Doomed", "Top", "Second", "First", "Low"}));

  Destroy(doomed.GetGameObject());
  // A canvas added to an object made before the others stands where that object stands.
  early.AddComponent<Canvas>();
  hidden.GetGameObject().SetActive(true);
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Hidden", "Top", "Second", "First", "Early", "Low"}));
  Frames(1);
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Hidden", "Top", "Second", "First", "Early", "Low"}));
}

}  // namespace
