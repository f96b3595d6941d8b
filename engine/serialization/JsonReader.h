// Reading JSON objects of scalars: the object's shape is walked here, each member's value is read through
// nlohmann-json on its own. An integer becomes a 64-bit integer, a number with a fraction or exponent a
// double, null an absent (null) value; nested values are kept as raw JSON.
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

  // A member whose name or value cannot be read, such as a number past the range of a double: its name
  // (as written, when the name is what cannot be read) and why.
  struct UnreadableMember {
    std::string Key;
    std::string Why;
  };
  struct ObjectRead {
    // In file order; a repeated name keeps its first place and its last value.
    Members Readable;
    // Names whose last value cannot be read, in file order; they are not in Readable.
    std::vector<UnreadableMember> Unreadable;
  };

  // The members of the top-level object, each read on its own, so that one member that cannot be read
  // leaves the others readable. Throws JsonError naming the line and column when the text is not one
  // object of members, or nests deeper than MaxDepth.
  static ObjectRead ReadObject(std::string_view text);

  // As ReadObject, but a member that cannot be read is a JsonError too, naming it.
  static Members ParseObject(std::string_view text);
};

}  // namespace Engine
