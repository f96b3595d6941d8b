#include "template/core/TemplateUtils.h"

#include <gtest/gtest.h>

#include <climits>

using ZNV::PrototypeTemplate::TemplateUtils;

namespace {

TEST(TemplateUtilsTest, GetModularIndexOfCollection) {
  struct Case {
    int Index, Start, Length, Expected;
  };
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
