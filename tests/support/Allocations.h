// The program's count of heap allocations made on its main thread, where frames run (its operator new
// counts them).
#pragma once

#include <cstddef>

namespace FrameAllocations {
std::size_t Count();
}  // namespace FrameAllocations
