// The registered objects a pass walks (behaviours, animators, particle systems, trails). An object added
// during a pass waits for the next one; one removed leaves a null slot, so the pass in progress keeps
// its place, and the slots close up at Compact, once no pass is running.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

template <typename T>
class PassList {
 public:
  // Returns the object's slot until the next Compact.
  std::size_t Add(T& item) {
    _items.push_back(&item);
    return _items.size() - 1;
  }
  void Remove(T& item) {
    if (const auto it = std::find(_items.begin(), _items.end(), &item); it != _items.end()) {
      *it = nullptr;
      _dirty = true;
    }
  }
  void RemoveAt(std::size_t slot) {
    _items[slot] = nullptr;
    _dirty = true;
  }

  // Calls f on each object that was in the list when the pass began and is still in it.
  template <typename F>
  void ForEach(F&& f) {
    const std::size_t count = _items.size();
    for (std::size_t i = 0; i < count && i < _items.size(); ++i) {
      if (T* item = _items[i]) {
        f(*item);
      }
    }
  }

  // Closes up the null slots; onMoved(item, slot) hears of every object's new slot.
  template <typename F>
  void Compact(F&& onMoved) {
    if (!_dirty) {
      return;
    }
    std::erase(_items, nullptr);
    for (std::size_t i = 0; i < _items.size(); ++i) {
      onMoved(*_items[i], i);
    }
    _dirty = false;
  }
  void Compact() {
    Compact([](T&, std::size_t) {});
  }

  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](T* t) { return t; }));
  }

 private:
  std::vector<T*> _items;
  bool _dirty = false;
};

}  // namespace Engine
