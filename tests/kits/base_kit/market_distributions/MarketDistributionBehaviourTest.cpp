/*
 * Checks which store may go with which platform, and how Init combines that check with the
 * device's country code. IsValid is tested first as a plain table; the behaviour tests then set
 * the store field, call Init with a device and read the results. A known store on the wrong
 * platform ends the process, while an unknown value leaves Init as an exception.
 */
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::BaseKit::RuntimeType;
using ZNV::Kit::BaseKit::Devices::DeviceManagerImpl;
using ZNV::Kit::BaseKit::MarketDistributions::CountryDistribution;
using ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour;
using ZNV::Kit::BaseKit::MarketDistributions::StoreDistribution;

TEST(MarketDistributionTest, TheStoreCheckTable) {
  // A value outside the named stores shows which platforms look at the store at all. Android and
  // Ios throw on it, Editor accepts it and NotSupported refuses it, both without an exception. An
  // unknown platform throws even with a valid store.
  const auto bad = static_cast<StoreDistribution>(7);
  const auto Valid = &MarketDistributionBehaviour::IsValid;
  EXPECT_TRUE(Valid(RuntimeType::Android, StoreDistribution::Google));
  EXPECT_FALSE(Valid(RuntimeType::Android, StoreDistribution::Apple));
  EXPECT_THROW(Valid(RuntimeType::Android, bad), std::out_of_range);
  EXPECT_FALSE(Valid(RuntimeType::Ios, StoreDistribution::Google));
  EXPECT_TRUE(Valid(RuntimeType::Ios, StoreDistribution::Apple));
  EXPECT_THROW(Valid(RuntimeType::Ios, bad), std::out_of_range);
  EXPECT_TRUE(Valid(RuntimeType::Editor, StoreDistribution::Google));
  EXPECT_TRUE(Valid(RuntimeType::Editor, StoreDistribution::Apple));
  EXPECT_TRUE(Valid(RuntimeType::Editor, bad));
  EXPECT_FALSE(Valid(RuntimeType::NotSupported, StoreDistribution::Google));
  EXPECT_FALSE(Valid(RuntimeType::NotSupported, bad));
  EXPECT_THROW(Valid(static_cast<RuntimeType>(9), StoreDistribution::Google), std::out_of_range);
}

class MarketDistributionBehaviourTest : public TestSupport::EngineTest {
 protected:
  // The initialiser runs after the base fixture's constructor, so the engine is ready when the
  // object is created.
  MarketDistributionBehaviour& market =
      Engine::GameObject::Create("Market").AddComponent<MarketDistributionBehaviour>();
};

TEST_F(MarketDistributionBehaviourTest, OnlyTheExactChinaCodeIsChina) {
  const DeviceManagerImpl china("m", "CN");
  market.Init(china);
  EXPECT_EQ(market.GetCountryDistribution(), CountryDistribution::China);
  EXPECT_EQ(market.GetStoreDistribution(), StoreDistribution::Google);
  // The comparison is case-sensitive, so "cn" counts as worldwide. It also shows that a second
  // Init replaces the earlier result.
  const DeviceManagerImpl lower("m", "cn");
  market.Init(lower);
  EXPECT_EQ(market.GetCountryDistribution(), CountryDistribution::WorldWide);
}

TEST_F(MarketDistributionBehaviourTest, AnAppleStoreOnAndroidEndsTheProcess) {
  // In this style the child process runs the test from its start and does not continue from a fork
  // of the current state, which suits a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const DeviceManagerImpl device("m", "FR");
  market.distribution = StoreDistribution::Apple;
  // The text is matched as a pattern against the child's error output, so it has to follow the
  // wording that Init prints.
  EXPECT_DEATH(
      market.Init(device),
      "Impossible runTime type and storeDistribution. Please do not forget to set thedrop down in the "
      "ApplicationGraph > StoreDistributionBehaviour");
}

TEST_F(MarketDistributionBehaviourTest, AnUnknownStoreIsOutOfRangeWithoutALogLine) {
  const DeviceManagerImpl device("m", "FR");
  market.distribution = static_cast<StoreDistribution>(5);
  EXPECT_THROW(market.Init(device), std::out_of_range);
  // The exception leaves Init before an error is logged, unlike the mismatch above, which prints
  // its message.
  EXPECT_EQ(Log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
