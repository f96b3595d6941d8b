// Generic type names taken apart into their base name and the names of their type arguments.
#include <algorithm>

#include "engine/serialization/NrbfGraph.h"

namespace Engine::Nrbf {

// Only the outer level is taken apart: an argument that is itself generic keeps its own brackets
// and can be passed in again. For "D`2[[A, x],[B, y]]" the inner text is "[A, x],[B, y]", and the
// result is base "D`2" with arguments "A" and "B".
std::optional<GenericName> SplitGenericName(std::string_view name) {
  const std::size_t open = name.find('[');
  if (open == std::string_view::npos || name.ends_with("[]")) {
    return GenericName{std::string(name), {}};
  }
  if (name.back() != ']') {
    return std::nullopt;
  }
  GenericName result{std::string(name.substr(0, open)), {}};
  std::string_view inner = name.substr(open + 1, name.size() - open - 2);
  std::size_t pos = 0;
  while (pos < inner.size()) {
    if (inner[pos] != '[') {
      return std::nullopt;
    }
    int depth = 0;
    std::size_t end = pos;
    // The first comma at depth 1 ends the bare name. Commas inside deeper brackets belong to a
    // nested type's own arguments and must not cut it short.
    std::size_t comma = std::string_view::npos;
    for (; end < inner.size(); ++end) {
      if (inner[end] == '[') {
        ++depth;
      } else if (inner[end] == ']') {
        if (--depth == 0) {
          break;
        }
      } else if (inner[end] == ',' && depth == 1 && comma == std::string_view::npos) {
        comma = end;
      }
    }
    if (end == inner.size()) {
      return std::nullopt;
    }
    // With no comma, npos loses to end, so the whole bracketed text is the argument.
    std::string_view argument = inner.substr(pos + 1, std::min(comma, end) - pos - 1);
    if (argument.empty()) {
      return std::nullopt;
    }
    result.Arguments.emplace_back(argument);
    pos = end + 1;
    if (pos < inner.size()) {
      if (inner[pos] != ',') {
        return std::nullopt;
      }
      ++pos;
    }
  }
  if (result.Arguments.empty()) {
    return std::nullopt;
  }
  return result;
}

}  // namespace Engine::Nrbf
