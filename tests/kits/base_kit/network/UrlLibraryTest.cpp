/*
 * Checks that UrlLibrary picks one of a pack's four URLs from the two flags given at construction,
 * and how it treats repeated and unknown keys.
 */
#include "kits/base_kit/network/UrlLibrary.h"

#include <gtest/gtest.h>

namespace {

using ZNV::Kit::BaseKit::Network::UrlLibrary;
using ZNV::Kit::BaseKit::Network::UrlPack;

TEST(UrlLibraryTest, ThePackMemberFollowsTheBuildFlags) {
  // Each string names its own slot, so a swapped flag or member shows in the result.
  const UrlPack pack{"ww-dev", "ww-prod", "cn-dev", "cn-prod"};
  struct Case {
    bool Prod;
    bool Ww;
    const char* Expected;
  };
  for (const Case& c : {Case{true, true, "ww-prod"}, Case{true, false, "cn-prod"},
                        Case{false, true, "ww-dev"}, Case{false, false, "cn-dev"}}) {
    UrlLibrary library(std::nullopt, c.Prod, c.Ww);
    library.AddManagedUrl("events", pack);
    EXPECT_EQ(library.GetUrl("events"), c.Expected);
  }
}

TEST(UrlLibraryTest, AKeyKeepsItsFirstPackAndUnknownKeysFail) {
  UrlLibrary library(std::map<std::string, UrlPack>{{"a", {"1", "2", "3", "4"}}}, false, true);
  // The key exists already, so this pack is ignored: "1" is the development, worldwide member of
  // the first one.
  library.AddManagedUrl("a", {"x", "x", "x", "x"});
  EXPECT_EQ(library.GetUrl("a"), "1");
  try {
    library.GetUrl("b");
    FAIL() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Unknown ManagedUrl key - b");
  }
}

}  // namespace
