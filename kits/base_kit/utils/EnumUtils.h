// Conversions between an enumeration value and its custom text (EnumCustomStringName). Texts compare
// exactly; with the same text on two values the first in the table is found.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "kits/base_kit/utils/EnumCustomStringName.h"

namespace ZNV::Kit::BaseKit::Utils {

template <typename Enum>
concept EnumWithCustomStringNames = std::is_enum_v<Enum> && requires {
  EnumCustomStringNames<Enum>::Values;
};

class EnumUtils {
 public:
  // std::out_of_range when the value has no custom text.
  template <EnumWithCustomStringNames Enum>
  static std::string GetEnumCustomStringName(Enum enumValue) {
    for (const auto& [value, name] : EnumCustomStringNames<Enum>::Values) {
      if (value == enumValue) {
        return std::string(name.CustomName());
      }
    }
    throw std::out_of_range("The enum value " + std::to_string(static_cast<long long>(enumValue)) +
                            " has no custom string name");
  }

  // std::out_of_range when no value has this text.
  template <EnumWithCustomStringNames Enum>
  static Enum GetEnumFromCustomStringName(std::string_view customString) {
    for (const auto& [value, name] : EnumCustomStringNames<Enum>::Values) {
      if (name.CustomName() == customString) {
        return value;
      }
    }
    throw std::out_of_range("No enum value has the custom string name \"" + std::string(customString) + "\"");
  }
};

}  // namespace ZNV::Kit::BaseKit::Utils
