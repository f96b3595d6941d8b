// std::atomic<std::shared_ptr<T>> (C++20), which the C++ library of Debian's emscripten does not have;
// included before every source of the browser build. The page runs on one thread, so a plain shared_ptr
// with the same members is enough.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace std {

template <typename T>
struct atomic<shared_ptr<T>> {
  atomic() noexcept = default;
  atomic(shared_ptr<T> value) noexcept : _value(std::move(value)) {}
  atomic(const atomic&) = delete;
  atomic& operator=(const atomic&) = delete;

  shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return _value; }
  void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept { _value = std::move(value); }
  operator shared_ptr<T>() const noexcept { return _value; }
  shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
    std::swap(_value, value);
    return value;
  }
  bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
    if (_value == expected) {
      _value = std::move(desired);
      return true;
    }
    expected = _value;
    return false;
  }
  bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                             memory_order order = memory_order_seq_cst) noexcept {
    return compare_exchange_strong(expected, std::move(desired), order);
  }

 private:
  shared_ptr<T> _value;
};

}  // namespace std
