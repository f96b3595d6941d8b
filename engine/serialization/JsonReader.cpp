/*
 * Turns the text of one JSON object into a flat list of keys and typed values. ParseObject runs
 * CheckDepth on the raw text before the recursive work of the library's value tree can begin, then
 * parses, insists on an object at the root and converts each member with ToValue. Syntax errors
 * from the library are rethrown as JsonError.
 */
#include "engine/serialization/JsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

Value ToValue(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return std::monostate{};
    case nlohmann::json::value_t::boolean:
      return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return j.get<std::int64_t>();
    // The parser reports non-negative integers as unsigned, so a plain 5 comes through here. Above
    // INT64_MAX the value becomes a double and may be rounded.
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(u);
      }
      return static_cast<double>(u);
    }
    case nlohmann::json::value_t::number_float:
      return j.get<double>();
    case nlohmann::json::value_t::string:
      return j.get<std::string>();
    default:
      // Arrays and objects are printed again compactly, so the spacing of the source text is lost.
      return RawJson{j.dump()};
  }
}

}  // namespace

void JsonReader::CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // In "a\"[" the escaped quote does not end the string, so the bracket is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MaxDepth) {
        const auto before = text.substr(0, i);
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const auto lineStart = before.rfind('\n');
        // Columns count from 1: with the last newline at index 9, a bracket at index 12 is in
        // column 3.
        const auto column = lineStart == std::string_view::npos ? i + 1 : i - lineStart;
        throw JsonError("arrays and objects nest deeper than " + std::to_string(MaxDepth) +
                        " levels at line " + std::to_string(line) + ", column " + std::to_string(column));
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer must not take the depth below zero, or later openings could exceed the
      // limit unnoticed.
      --depth;
    }
  }
}

JsonReader::Members JsonReader::ParseObject(std::string_view text) {
  CheckDepth(text);
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonError(e.what());
  }
  if (!root.is_object()) {
    throw JsonError(std::string("expected a JSON object, found ") + root.type_name());
  }
  Members members;
  members.reserve(root.size());
  for (auto it = root.begin(); it != root.end(); ++it) {
    members.emplace_back(it.key(), ToValue(it.value()));
  }
  return members;
}

}  // namespace Engine
