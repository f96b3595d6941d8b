// The program's count of heap allocations (its operator new counts them).
#pragma once

#include <cstddef>

namespace FrameAllocations {
std::size_t Count();
}  // namespace FrameAllocations
