// A custom text for an enumeration value. An enumeration gives its values their texts by specialising
// EnumCustomStringNames with a constexpr table:
//
//   template <> struct EnumCustomStringNames<Store> {
//     static constexpr std::array Values{std::pair{Store::Google, EnumCustomStringName("google_play")}};
//   };
#pragma once

#include <string_view>

namespace ZNV::Kit::BaseKit::Utils {

class EnumCustomStringName {
 public:
  constexpr explicit EnumCustomStringName(std::string_view customName) : _customName(customName) {}

  constexpr std::string_view CustomName() const { return _customName; }

 private:
  std::string_view _customName;
};

// Specialised per enumeration; `Values` holds (value, EnumCustomStringName) pairs.
template <typename Enum>
struct EnumCustomStringNames;

}  // namespace ZNV::Kit::BaseKit::Utils
