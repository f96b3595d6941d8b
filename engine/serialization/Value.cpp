#include "engine/serialization/Value.h"

#include <cmath>

namespace Engine {

std::optional<std::int64_t> ToInteger(const Value& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    return *i;
  }
  if (const auto* l = std::get_if<std::int64_t>(&v)) {
    return *l;
  }
  // Both integer kinds have returned by now, so a long never goes through a double, which would
  // lose digits above 2^53.
  const std::optional<double> d = ToDouble(v);
  if (!d || !std::isfinite(*d)) {
    return std::nullopt;
  }
  const double rounded = std::nearbyint(*d);  // default rounding mode: to nearest, ties to even
  // The upper bound 2^63 is excluded because int64 ends one below it; casting a value outside the
  // range would be undefined.
  if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(rounded);
}

std::optional<double> ToDouble(const Value& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    return *i;
  }
  if (const auto* l = std::get_if<std::int64_t>(&v)) {
    return static_cast<double>(*l);
  }
  if (const auto* f = std::get_if<float>(&v)) {
    return *f;
  }
  if (const auto* d = std::get_if<double>(&v)) {
    return *d;
  }
  return std::nullopt;
}

std::optional<bool> ToBoolean(const Value& v) {
  if (const auto* b = std::get_if<bool>(&v)) {
    return *b;
  }
  if (const std::optional<double> d = ToDouble(v)) {
    return *d != 0.0;
  }
  return std::nullopt;
}

const char* KindName(const Value& v) {
  static constexpr const char* names[] = {"null", "bool", "int", "long", "float", "double", "string", "json"};
  return names[v.index()];
}

}  // namespace Engine
