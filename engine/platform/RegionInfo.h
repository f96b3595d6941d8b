// The platform's region information: English region names by two-letter code (upper case).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RegionInfo {
 public:
  // Empty for an unknown code.
  static std::optional<std::string> EnglishName(std::string_view code);
};

}  // namespace Engine
