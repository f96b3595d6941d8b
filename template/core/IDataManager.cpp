#include "template/core/IDataManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace ZNV::PrototypeTemplate {

int DataReaders::ToInt(const Engine::Value& value) {
  const std::optional<std::int64_t> i = Engine::ToInteger(value);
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

std::int32_t DataReaders::StoredInt(const IDataManager* store, const std::string& key) {
  return store != nullptr && store->HasData(key) ? ToInt(store->GetData(key)) : 0;
}

}  // namespace ZNV::PrototypeTemplate
