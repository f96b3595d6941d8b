#include "engine/serialization/JsonReader.h"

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
      return RawJson{j.dump()};
  }
}

}  // namespace

JsonReader::Members JsonReader::ParseObject(std::string_view text) {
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
