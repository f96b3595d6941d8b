// Reading JSON objects of scalars through nlohmann-json: an integer becomes a 64-bit integer, a number
// with a fraction or exponent a double, null an absent (null) value; nested values are kept as raw JSON.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/Value.h"

namespace Engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  using Members = std::vector<std::pair<std::string, Value>>;

  // The members of the top-level object in file order (a repeated name keeps its last value).
  // Throws JsonError saying what is wrong.
  static Members ParseObject(std::string_view text);
};

}  // namespace Engine
