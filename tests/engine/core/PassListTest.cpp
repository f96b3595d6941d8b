// The registry a pass walks: what a pass sees of objects added and removed while it runs.
#include "engine/core/PassList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Engine::PassList;

// Slot holds the index given by Add or Compact; only the compaction test fills it.
struct Item {
  std::string Name;
  std::size_t Slot = 0;
};

// A pass that changes nothing, used to see what the list holds after earlier changes.
std::vector<std::string> Walk(PassList<Item>& list) {
  std::vector<std::string> seen;
  list.ForEach([&seen](Item& item) { seen.push_back(item.Name); });
  return seen;
}

TEST(PassListTest, AnObjectAddedDuringAPassWaitsForTheNextOne) {
  std::array<Item, 3> items{{{"a"}, {"b"}, {"late"}}};
  PassList<Item> list;
  list.Add(items[0]);
  list.Add(items[1]);
  std::vector<std::string> seen;
  list.ForEach([&](Item& item) {
    seen.push_back(item.Name);
    if (item.Name == "a") {
      // Lengthens the list in mid-walk; a pass that ran on to the new end would put late into seen
      // as well.
      list.Add(items[2]);
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "b", "late"}));
}

TEST(PassListTest, RemovalsDuringAPassSkipNoOneAndTheRemovedAreNotVisitedLater) {
  std::array<Item, 4> items{{{"a"}, {"b"}, {"c"}, {"d"}}};
  PassList<Item> list;
  for (Item& item : items) {
    list.Add(item);
  }
  std::vector<std::string> seen;
  list.ForEach([&](Item& item) {
    seen.push_back(item.Name);
    if (item.Name == "b") {
      list.Remove(items[1]);  // itself
      list.Remove(items[0]);  // one already visited
      list.Remove(items[2]);  // one still to come
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d"}));
  // Four were added and three removed, and the count follows at once.
  EXPECT_EQ(list.Count(), 1u);
  list.Remove(items[2]);
  EXPECT_EQ(list.Count(), 1u) << "removing what is gone changes nothing";
}

TEST(PassListTest, CompactClosesTheGapsAndHandsOutTheNewSlots) {
  std::array<Item, 4> items{{{"a"}, {"b"}, {"c"}, {"d"}}};
  PassList<Item> list;
  for (Item& item : items) {
    item.Slot = list.Add(item);
  }
  EXPECT_EQ(items[3].Slot, 3u);
  list.RemoveAt(items[0].Slot);
  list.RemoveAt(items[2].Slot);
  // The remaining items move up: b goes from slot 1 to 0 and d from 3 to 1. The callback has to
  // store the new index, because the old one no longer names the same item.
  list.Compact([](Item& item, std::size_t slot) { item.Slot = slot; });
  EXPECT_EQ(items[1].Slot, 0u);
  EXPECT_EQ(items[3].Slot, 1u);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "d"}));
  list.RemoveAt(items[3].Slot);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"b"})) << "the new slot names the right object";
  // After compaction b holds slot 0 and the removed d leaves slot 1 empty, so the next slot is 2.
  EXPECT_EQ(list.Add(items[0]), 2u) << "until compacted, the emptied slot still counts";
}

}  // namespace
