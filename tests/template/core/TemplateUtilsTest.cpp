/*
 * Checks the index wrapping of TemplateUtils against a table, and its pointer test against a
 * canvas with one image, with and without an event system.
 */
#include "template/core/TemplateUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

using ZNV::PrototypeTemplate::TemplateUtils;

namespace {

TEST(TemplateUtilsTest, GetModularIndexOfCollection) {
  struct Case {
    int Index, Start, Length, Expected;
  };
  // From Length on, an index wraps within Start to Length - 1. For {12, 3, 5} the period is 5 - 3
  // = 2, (12 - 3) % 2 is 1, and 3 + 1 gives 4.
  const Case cases[] = {
      {7, 2, 5, 4},
      {5, 0, 5, 0},
      {12, 3, 5, 4},
      {4, 2, 5, 4},  // below the length: unchanged
      {6, 5, 5, 6},  // nothing repeats
      {5, 2, 5, 2},
      {10, 2, 5, 4},
      {-3, 0, 5, -3},
      {14, 9, 5, 10},  // start past the end: the remainder keeps the dividend's sign (5 rem -4 = 1)
      {INT_MAX, INT_MIN, 0, -1},  // no overflow on the way
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateUtils::GetModularIndexOfCollection(c.Index, c.Start, c.Length), c.Expected)
        << c.Index << ", " << c.Start << ", " << c.Length;
  }
}

}  // namespace

namespace {

using namespace Engine;

class PointerOverUiTest : public UiTest::UiFixture {};

TEST_F(PointerOverUiTest, HitsOnlyRaycastTargetsAndNeedsAnEventSystem) {
  Canvas& canvas = MakeCanvas("Canvas");
  MakeImage("Panel", canvas, {0, 0}, {200, 200});
  VirtualMouse::MoveTo({540, 960});
  Frames(1);
  EXPECT_FALSE(TemplateUtils::IsPointerOverUI()) << "no event system in the scene";

  GameObject::Create("EventSystem").AddComponent<EventSystem>();
  // The pointer has not moved and no frame has run since the previous check, so the new event
  // system alone changes the answer.
  EXPECT_TRUE(TemplateUtils::IsPointerOverUI());
  VirtualMouse::MoveTo({10, 10});
  Frames(1);
  EXPECT_FALSE(TemplateUtils::IsPointerOverUI());
}

}  // namespace
