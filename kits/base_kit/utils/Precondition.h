// Argument checks of the kits, template and game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"

namespace ZNV::Kit::BaseKit::Utils {

// The one exception type of failed preconditions.
class PreconditionException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// CheckNotNull passes its argument to a private IsNull overload, and the argument's type decides
// what null means: a null pointer, an empty smart pointer or Ref, an optional without a value, a
// function without a target. A type with no overload, such as int, does not compile.
class Precondition {
 public:
  static constexpr const char* DefaultMessage = "Object is null";

  template <typename T>
  static void CheckNotNull(const T& o) {
    CheckNotNull(o, DefaultMessage);
  }

  template <typename T>
  static void CheckNotNull(const T& o, const std::string& errorMessage) {
    if (IsNull(o)) {
      throw PreconditionException(errorMessage);
    }
  }

 private:
  template <typename T>
  static bool IsNull(T* p) {
    return p == nullptr;
  }
  // A literal nullptr has its own type, from which T* cannot be deduced, so it needs this
  // overload.
  static bool IsNull(std::nullptr_t) { return true; }
  template <typename T>
  static bool IsNull(const std::shared_ptr<T>& p) {
    return p == nullptr;
  }
  template <typename T>
  static bool IsNull(const std::unique_ptr<T>& p) {
    return p == nullptr;
  }
  // Only absence counts: an optional holding an empty string passes.
  template <typename T>
  static bool IsNull(const std::optional<T>& o) {
    return !o.has_value();
  }
  template <typename T>
  static bool IsNull(const std::function<T>& f) {
    return !f;
  }
  template <typename T>
  static bool IsNull(const Engine::Ref<T>& r) {
    return r.Get() == nullptr;
  }
};

}  // namespace ZNV::Kit::BaseKit::Utils
