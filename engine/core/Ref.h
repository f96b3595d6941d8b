// Non-owning handle to an engine object (or anything else with a LifeToken, offered as Life()) that reads
// as empty once the object is destroyed.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class MissingReferenceError : public std::logic_error {
 public:
  MissingReferenceError()
      : std::logic_error("The object has been destroyed but you are still trying to access it.") {}
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _object(object), _life(object != nullptr ? object->Life() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _object(other.Get()), _life(_object != nullptr ? other.LifeToken() : nullptr) {}

  // The object, or nullptr once it is destroyed (or when the handle was never set).
  T* Get() const { return _life != nullptr && _life->Alive ? _object : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  void Reset() {
    _object = nullptr;
    _life.reset();
  }

  template <typename U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // Two handles are equal when they name the same live object, or are both empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  const std::shared_ptr<ObjectLife>& LifeToken() const { return _life; }

 private:
  T& Checked() const {
    T* object = Get();
    if (object == nullptr) {
      throw MissingReferenceError();
    }
    return *object;
  }

  T* _object = nullptr;
  std::shared_ptr<ObjectLife> _life;
};

}  // namespace Engine
