/*
 * Checks both directions of the conversion between enum values and custom names, on a small Store
 * enum. The specialization of EnumCustomStringNames supplies the pairs, which EnumUtils finds
 * through the enum type alone. One value is missing from the table and one has two names, so
 * failures and duplicates are covered.
 */
#include "kits/base_kit/utils/EnumUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "tests/support/FailureOf.h"

namespace Sample {

// Huawei = 7 leaves a gap, so a value can't serve as a position in the table; Unlisted = 9 has no
// name.
enum class Store : int { Google = 0, Apple = 1, Huawei = 7, Unlisted = 9 };

}  // namespace Sample

namespace ZNV::Kit::BaseKit::Utils {

// Has to come before the first use of EnumUtils with Store, because a template can't be
// specialized after it was instantiated.
template <>
struct EnumCustomStringNames<Sample::Store> {
  static constexpr std::array Values{
      std::pair{Sample::Store::Google, EnumCustomStringName("google_play")},
      std::pair{Sample::Store::Apple, EnumCustomStringName("App Store")},
      std::pair{Sample::Store::Huawei, EnumCustomStringName("app_gallery")},
      std::pair{Sample::Store::Apple, EnumCustomStringName("apple_again")},
  };
};

}  // namespace ZNV::Kit::BaseKit::Utils

namespace {

using Sample::Store;
using ZNV::Kit::BaseKit::Utils::EnumUtils;

TEST(EnumUtilsTest, ValuesAndCustomNamesConvertBothWays) {
  const std::pair<Store, const char*> cases[] = {
      {Store::Google, "google_play"}, {Store::Apple, "App Store"}, {Store::Huawei, "app_gallery"}};
  for (const auto& [value, name] : cases) {
    EXPECT_EQ(EnumUtils::GetEnumCustomStringName(value), name);
    EXPECT_EQ(EnumUtils::GetEnumFromCustomStringName<Store>(name), value);
  }
  // Another name on a value already listed still reads back; the first name is the value's own.
  EXPECT_EQ(EnumUtils::GetEnumFromCustomStringName<Store>("apple_again"), Store::Apple);
}

TEST(EnumUtilsTest, UnknownValuesAndNamesFail) {
  EXPECT_EQ(TestSupport::FailureOf([] { (void)EnumUtils::GetEnumCustomStringName(Store::Unlisted); }),
            "The enum value 9 has no custom string name");
  // Matching is exact: the enumerator's own identifier, a trailing space, an empty name and
  // another letter case all fail.
  for (const char* name : {"Google", "google_play ", "", "APP STORE"}) {
    EXPECT_EQ(TestSupport::FailureOf([&] { (void)EnumUtils::GetEnumFromCustomStringName<Store>(name); }),
              std::string("No enum value has the custom string name \"") + name + "\"");
  }
  EXPECT_THROW((void)EnumUtils::GetEnumFromCustomStringName<Store>("x"), std::out_of_range);
}

}  // namespace
