/*
 * Checks that CheckNotNull throws PreconditionException for an empty raw pointer, shared_ptr or
 * optional and returns quietly for a present one, with a default message unless the caller passes
 * one.
 */
#include "kits/base_kit/utils/Precondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/support/FailureOf.h"

using ZNV::Kit::BaseKit::Utils::Precondition;
using ZNV::Kit::BaseKit::Utils::PreconditionException;

namespace {

TEST(PreconditionTest, NullFailsWithTheDefaultOrGivenMessage) {
  const int* none = nullptr;
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>([&] { Precondition::CheckNotNull(none); }),
            "Object is null");
  // A second argument replaces the default text rather than adding to it, as the whole message is
  // compared.
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>(
                [&] { Precondition::CheckNotNull(none, "Should not be null"); }),
            "Should not be null");
  EXPECT_EQ(TestSupport::FailureOf<PreconditionException>(
                [] { Precondition::CheckNotNull(std::shared_ptr<int>()); }),
            "Object is null");
  EXPECT_EQ(
      TestSupport::FailureOf<PreconditionException>([] { Precondition::CheckNotNull(std::optional<int>()); }),
      "Object is null");
}

TEST(PreconditionTest, PresentValuesPass) {
  const int value = 3;
  EXPECT_NO_THROW(Precondition::CheckNotNull(&value));
  EXPECT_NO_THROW(Precondition::CheckNotNull(std::make_shared<int>(1), "unused"));
  // Presence counts, not the value held: an optional with 0 in it passes.
  EXPECT_NO_THROW(Precondition::CheckNotNull(std::optional<int>(0)));
}

}  // namespace
