#include "template/core/IDataManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace ZNV::PrototypeTemplate {

int DataReaders::ToInt(const Engine::Value& value) {
  const std::optional<std::int64_t> i = Engine::ToInteger(value);
  // Tested in 64 bits before the narrowing cast: 2147483648 is refused instead of wrapping to a
  // negative number.
  if (!i || *i < INT32_MIN || *i > INT32_MAX) {
    throw std::invalid_argument(std::string("Cannot read a ") + Engine::KindName(value) + " value as an int");
  }
  return static_cast<int>(*i);
}

float DataReaders::ToFloat(const Engine::Value& value) {
  const std::optional<double> d = Engine::ToDouble(value);
  // Halfway between the largest float and the next power of two: a finite value from here on rounds to no
  // float, and its conversion would be undefined.
  constexpr double overflow = 0x1.ffffffp+127;
  if (!d || (std::isfinite(*d) && std::abs(*d) >= overflow)) {
    throw std::invalid_argument(std::string("Cannot read a ") + Engine::KindName(value) +
                                " value as a float");
  }
  // The shortest text of the largest float, 3.4028235e+38, reads as a double just above it: it rounds down.
  constexpr float largest = std::numeric_limits<float>::max();
  if (std::abs(*d) > largest) {
    return *d > 0 ? largest : -largest;
  }
  return static_cast<float>(*d);
}

bool DataReaders::ToBool(const Engine::Value& value) {
  const std::optional<bool> b = Engine::ToBoolean(value);
  if (!b) {
    throw std::invalid_argument(std::string("Cannot read a ") + Engine::KindName(value) + " value as a bool");
  }
  return *b;
}

std::optional<std::int32_t> DataReaders::ToLevel(const Engine::Value& value) {
  std::optional<std::int64_t> whole;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    if (error == std::errc() && end == text->data() + text->size()) {
      whole = parsed;
    }
  } else if (std::holds_alternative<float>(value) || std::holds_alternative<double>(value)) {
    const double d = *Engine::ToDouble(value);
    if (std::isfinite(d) && std::trunc(d) == d && d >= 0.0 && d <= INT32_MAX) {
      whole = static_cast<std::int64_t>(d);
    }
  } else {
    whole = Engine::ToInteger(value);
  }
  if (!whole || *whole < 0 || *whole > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*whole);
}

}  // namespace ZNV::PrototypeTemplate
