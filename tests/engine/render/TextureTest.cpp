/*
 * Checks that a copied texture gets an id of its own, while an assigned one keeps its id, takes
 * the source's size and raises its revision.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(TextureTest, ACopyIsAnotherTextureAndAnAssignedOneIsOutOfDate) {
  const Texture original("Solid", 1, 1);
  const Texture copy(original);
  EXPECT_NE(copy.Id(), original.Id());
  EXPECT_EQ(copy.Name(), "Solid");
  Texture assigned("Other");
  const std::uint64_t id = assigned.Id();
  const std::uint64_t revision = assigned.Revision();
  assigned = original;
  EXPECT_EQ(assigned.Id(), id);
  EXPECT_EQ(assigned.Width(), 1);
  EXPECT_GT(assigned.Revision(), revision) << "a renderer uploads its image again";
}

}  // namespace
