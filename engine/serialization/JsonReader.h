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

  // The deepest nesting of arrays and objects accepted from outside text. Parsed values are copied, printed
  // and destroyed recursively, so text nested deeper must be refused before it is parsed.
  static constexpr int MaxDepth = 256;

  // Throws JsonError naming the line and column where `text` opens its (MaxDepth + 1)th nested array or
  // object. A linear scan that skips strings, so it is safe on any input, valid JSON or not.
  static void CheckDepth(std::string_view text);

  // The members of the top-level object in file order (a repeated name keeps its last value).
  // Throws JsonError saying what is wrong, also when the text nests deeper than MaxDepth.
  static Members ParseObject(std::string_view text);
};

}  // namespace Engine
