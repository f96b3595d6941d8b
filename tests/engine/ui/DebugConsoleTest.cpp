/*
 * Checks how the debug console merges the actions of several option containers into sorted
 * categories and runs them by category and name. Containers are shared with the console, which
 * shows what they hold at the moment it is asked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/DebugConsole.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class DebugConsoleTest : public TestSupport::EngineTest {
 protected:
  // Flattens the categories into "category/action" lines in the console's own order, so one
  // comparison covers both grouping and sorting.
  static std::vector<std::string> Listing() {
    std::vector<std::string> lines;
    for (const auto& category : DebugConsole::Instance().Categories()) {
      for (const DebugAction& action : category.Actions) {
        lines.push_back(category.Name + "/" + action.Name);
      }
    }
    return lines;
  }
};

TEST_F(DebugConsoleTest, ActionsAreGroupedByCategoryAndSortedByOrderThenName) {
  auto first = std::make_shared<DebugOptionContainer>();
  auto second = std::make_shared<DebugOptionContainer>();
  first->AddAction("Cube", "Zeta", 0, [] {});
  first->AddAction("Level", "Win", 5, [] {});
  second->AddAction("Cube", "Alpha", 0, [] {});
  second->AddAction("Cube", "Late", -1, [] {});
  DebugConsole& console = DebugConsole::Instance();
  console.AddOptionContainer(first);
  console.AddOptionContainer(second);
  // Adding a container again must not list its actions twice.
  console.AddOptionContainer(first);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Cube/Late", "Cube/Alpha", "Cube/Zeta", "Level/Win"}));

  console.RemoveOptionContainer(second);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Cube/Zeta", "Level/Win"}));
  // The change is made on the container, not the console, and the emptied category disappears too.
  first->RemoveAction("Cube", "Zeta");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Level/Win"}));
}

TEST_F(DebugConsoleTest, AnActionMayRemoveItsOwnContainer) {
  DebugConsole& console = DebugConsole::Instance();
  auto cube = std::make_shared<DebugOptionContainer>();
  int taps = 0;
  cube->AddAction("Cube", "Cube Clic", 0, [&] {
    ++taps;
    // This removes the container whose action is still running, so Run has to survive losing it
    // midway.
    console.RemoveOptionContainer(cube);
  });
  console.AddOptionContainer(cube);
  EXPECT_TRUE(console.Run("Cube", "Cube Clic"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(console.Run("Cube", "Cube Clic"));
  EXPECT_TRUE(Listing().empty());
}

}  // namespace
