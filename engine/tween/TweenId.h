// What a tween is known by: its identity (SetId) or its target (SetTarget). An engine object counts by
// its address as an Object, so a component given by reference or by pointer names the same target.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"

namespace Engine {

class TweenId {
 public:
  TweenId() = default;
  TweenId(const Object& object) : _value(static_cast<const void*>(&object)) {}
  template <typename T>
  TweenId(const T* pointer) : _value(Address(pointer)) {}
  TweenId(std::string name) : _value(std::move(name)) {}
  TweenId(const char* name) : _value(std::string(name)) {}
  TweenId(int number) : _value(static_cast<std::int64_t>(number)) {}
  TweenId(std::int64_t number) : _value(number) {}

  bool Empty() const { return std::holds_alternative<std::monostate>(_value); }
  bool operator==(const TweenId& other) const = default;

 private:
  template <typename T>
  static const void* Address(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const void*>(static_cast<const Object*>(pointer));
    } else {
      return static_cast<const void*>(pointer);
    }
  }

  std::variant<std::monostate, const void*, std::string, std::int64_t> _value;
};

}  // namespace Engine
