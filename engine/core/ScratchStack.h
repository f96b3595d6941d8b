// Reused buffers for work that may nest: a callback run from the work can start the same work again, so
// each level of nesting borrows a buffer of its own. Buffers keep their capacity, and a frame that
// nests no deeper than an earlier one takes nothing from the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

template <typename T>
class ScratchStack {
 public:
  // An empty buffer, lent until the lease ends (leases end in the reverse order of their start).
  class Lease {
   public:
    explicit Lease(ScratchStack& stack) : _stack(&stack), _buffer(&stack.Borrow()) {}
    Lease(Lease&& other) noexcept : _stack(other._stack), _buffer(other._buffer) { other._stack = nullptr; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (_stack != nullptr) {
        _stack->Return(*_buffer);
      }
    }

    std::vector<T>& operator*() const { return *_buffer; }
    std::vector<T>* operator->() const { return _buffer; }

   private:
    ScratchStack* _stack;
    std::vector<T>* _buffer;
  };

  Lease Take() { return Lease(*this); }

 private:
  std::vector<T>& Borrow() {
    if (_depth == _buffers.size()) {
      // Held through pointers, so an outer lease's buffer stays where it is when the stack grows.
      _buffers.push_back(std::make_unique<std::vector<T>>());
      // Room for a usual object tree from the start, so that few first uses grow it.
      _buffers.back()->reserve(InitialCapacity);
    }
    return *_buffers[_depth++];
  }
  // Emptied at once: what the buffer held (life tokens among them) is not kept past the lease.
  void Return(std::vector<T>& buffer) {
    buffer.clear();
    --_depth;
  }

  static constexpr std::size_t InitialCapacity = 16;

  std::vector<std::unique_ptr<std::vector<T>>> _buffers;
  std::size_t _depth = 0;
};

}  // namespace Engine
