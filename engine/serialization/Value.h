// A dynamically typed scalar as stored by the save stores and carried by event fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// JSON text kept verbatim: a nested object or array read from a file that we store but do not interpret.
struct RawJson {
  std::string Text;
  bool operator==(const RawJson&) const = default;
};

using Value =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, RawJson>;

inline bool IsNull(const Value& v) {
  return std::holds_alternative<std::monostate>(v);
}
inline bool IsNumber(const Value& v) {
  return std::holds_alternative<std::int32_t>(v) || std::holds_alternative<std::int64_t>(v) ||
         std::holds_alternative<float>(v) || std::holds_alternative<double>(v);
}

// Any number as an integer; fractions round to the nearest integer, ties to even. Empty when not a number
// or out of the 64-bit range.
std::optional<std::int64_t> ToInteger(const Value& v);
// Any number as a double.
std::optional<double> ToDouble(const Value& v);
// A boolean, or a number read as true when non-zero.
std::optional<bool> ToBoolean(const Value& v);

// Name of the held kind, for messages: "null", "bool", "int", "long", "float", "double", "string", "json".
const char* KindName(const Value& v);

}  // namespace Engine
