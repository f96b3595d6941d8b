// Build settings compiled in from CMake (cmake/BuildSettingsList.cmake); a development run may
// override one with `--set NAME=VALUE`. Overrides last as long as the run; outside a run every setting
// reads as built in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BuildSettings {
 public:
  // What a setting holds, told by its built-in value: ON/OFF and the like, a whole number, an http(s) URL,
  // or any text.
  enum class Kind { Flag, Number, Url, Text };

  // The value, overridden or built in; throws std::out_of_range for an unknown name.
  static std::string Get(std::string_view name);
  // "ON", "1", "true" (any case) read as true.
  static bool GetBool(std::string_view name);
  static bool Has(std::string_view name);
  // For the rest of the run; returns false (and changes nothing) when the name is unknown. Needs a run. The
  // value is not checked: see CheckValue.
  static bool Override(std::string_view name, std::string_view value);
  // The kind of a known setting; throws std::out_of_range for an unknown name.
  static Kind KindOf(std::string_view name);
  // Why `value` does not fit the kind of the known setting `name` ("expects a flag (...), got '...'"), or "".
  static std::string CheckValue(std::string_view name, std::string_view value);
  static std::vector<std::string> Names();
};

}  // namespace Engine
