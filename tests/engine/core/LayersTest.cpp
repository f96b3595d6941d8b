/*
 * Checks that layer names and slot numbers translate both ways and that masks built from names
 * hold just the known ones.
 */
#include "engine/core/Layers.h"

#include <gtest/gtest.h>

namespace {

using Engine::LayerMask;
using Engine::Layers;

TEST(LayersTest, NamesAndSlotsMatchBothWays) {
  for (const char* name : {"Default", "UI", "Terrain", "Player", "Ball", "DeadBall"}) {
    const int slot = Layers::NameToLayer(name);
    ASSERT_GE(slot, 0) << name;
    EXPECT_EQ(Layers::LayerToName(slot), name);
  }
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // A slot without a name gives an empty string rather than an error.
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST(LayersTest, MasksFromNamesSkipUnknownNames) {
  const LayerMask mask = LayerMask::FromNames({"Ball", "Nowhere", "Terrain"});
  EXPECT_TRUE(mask.Contains(Layers::NameToLayer("Ball")));
  EXPECT_TRUE(mask.Contains(Layers::NameToLayer("Terrain")));
  EXPECT_FALSE(mask.Contains(Layers::NameToLayer("Player")));
  // NameToLayer returns -1 for an unknown name, so such a result can be passed on and gives false.
  EXPECT_FALSE(mask.Contains(-1));
}

}  // namespace
