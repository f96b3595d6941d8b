// The zero counts the other tests here expect only mean something if the replaced operator new is the one
// this program calls.
#include <gtest/gtest.h>

#include <new>

#include "tests/support/Allocations.h"

namespace {

TEST(AllocationCounter, CountsEachCallOfOperatorNew) {
  const std::size_t before = FrameAllocations::Count();
  // Volatile, so the optimiser cannot drop the pair.
  void* volatile first = ::operator new(16);
  void* volatile second = ::operator new(32);
  EXPECT_EQ(FrameAllocations::Count() - before, 2u);
  ::operator delete(first);
  ::operator delete(second);
}

}  // namespace
