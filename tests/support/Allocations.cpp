#include "tests/support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <pthread.h>

namespace {
std::atomic<std::size_t> allocations{0};
// Frames run on the thread that starts the program; a worker's allocations (the network library loading
// on a thread of its own) fall at no fixed frame and are not the frames' to count.
const pthread_t frameThread = pthread_self();

void Counted() {
  if (pthread_equal(pthread_self(), frameThread) != 0) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
}
}  // namespace

// Out of line, so the compiler never pairs an inlined malloc with a delete it cannot see.
[[gnu::noinline]] void* operator new(std::size_t size) {
  Counted();
  if (void* p = std::malloc(size != 0 ? size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort's buffer takes it): its memory goes back through the delete
// below, so both must come from the same heap.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Counted();
  return std::malloc(size != 0 ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace FrameAllocations {
std::size_t Count() {
  return allocations.load(std::memory_order_relaxed);
}
}  // namespace FrameAllocations
