// A string-keyed map of a stream as read out: entries in stored order, each value text, a 64-bit integer, a
// boolean or null.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

using FieldValue = std::variant<std::monostate, std::string, std::int64_t, bool>;
using FieldMap = std::vector<std::pair<std::string, FieldValue>>;

}  // namespace Engine::Nrbf
