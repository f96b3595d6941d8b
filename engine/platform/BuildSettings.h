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
  // The value, overridden or built in; throws std::out_of_range for an unknown name.
  static std::string Get(std::string_view name);
  // "ON", "1", "true" (any case) read as true.
  static bool GetBool(std::string_view name);
  static bool Has(std::string_view name);
  // For the rest of the run; returns false (and changes nothing) when the name is unknown. Needs a run.
  static bool Override(std::string_view name, std::string_view value);
  static std::vector<std::string> Names();
};

}  // namespace Engine
