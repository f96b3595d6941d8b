/*
 * Checks how an interceptor gathers config maps from its providers into one JSON list, stored in
 * the event's configs field. Tests add stub providers, then call Configs to run the interceptor on
 * a throwaway event, or FailureOf to catch the exception and compare its text. Keys must be unique
 * across the providers of one interceptor.
 */
#include "kits/event_kit/ConfigEventInterceptor.h"

#include <gtest/gtest.h>

#include "kits/event_kit/StoreDistributionEventColumnAdditionalDataProvider.h"

namespace {

using namespace ZNV::Kit::EventKit;
using ZNV::Kit::BaseKit::MarketDistributions::CountryDistribution;
using ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionProvider;
using ZNV::Kit::BaseKit::MarketDistributions::StoreDistribution;

class FixedProvider final : public EventColumnAdditionalDataProvider {
 public:
  explicit FixedProvider(std::vector<ConfigMap> configs) : _configs(std::move(configs)) {}
  std::vector<ConfigMap> GetAppConfigs() override { return _configs; }

 private:
  std::vector<ConfigMap> _configs;
};

class FixedStore final : public MarketDistributionProvider {
 public:
  explicit FixedStore(StoreDistribution store) : _store(store) {}
  StoreDistribution GetStoreDistribution() const override { return _store; }
  CountryDistribution GetCountryDistribution() const override { return CountryDistribution::WorldWide; }

 private:
  StoreDistribution _store;
};

// Runs the interceptor on a new builder, so a repeated call doesn't see an earlier configs field.
// std::get demands that the field holds a string. Exceptions pass through, which FailureOf depends
// on.
std::string Configs(ConfigEventInterceptor& interceptor) {
  Event::Builder builder("t", "v");
  interceptor.Intercept(builder);
  return std::get<std::string>(*builder.Build()->Find("configs"));
}

std::string FailureOf(ConfigEventInterceptor& interceptor) {
  try {
    Configs(interceptor);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no failure>";
}

TEST(ConfigEventInterceptorTest, NoProvidersGiveAnEmptyList) {
  ConfigEventInterceptor interceptor;
  EXPECT_EQ(Configs(interceptor), "[]");
}

// The empty middle map leaves no trace in the list, the order is kept, and the quote inside the
// second value is escaped.
TEST(ConfigEventInterceptorTest, EmptyMapsAreSkippedAndExtraEntriesTravel) {
  ConfigEventInterceptor interceptor;
  interceptor.AddConfigProvider(std::make_shared<FixedProvider>(std::vector<ConfigMap>{
      {{"key", "a"}, {"value", "1"}}, {}, {{"key", "b"}, {"value", "2\""}, {"note", "n"}}}));
  EXPECT_EQ(Configs(interceptor), R"([{"key":"a","value":"1"},{"key":"b","value":"2\"","note":"n"}])");
}

TEST(ConfigEventInterceptorTest, BadConfigsFailWithTheirMessages) {
  struct Case {
    std::vector<ConfigMap> Configs;
    std::string Message;
  };
  // In turn: no key, no value, and one key twice, which fails although the values 1 and 2 differ.
  // The first two messages print the map with spaces around the colon, unlike the JSON output.
  const std::vector<Case> cases = {
      {{{{"value", "1"}, {"other", "x"}}}, R"(Config should contains "key". {"value" : "1", "other" : "x"})"},
      {{{{"key", "k"}}}, R"(Config should contains "value". {"key" : "k"})"},
      {{{{"key", "k"}, {"value", "1"}}, {{"key", "k"}, {"value", "2"}}}, "Config with key k duplicated"},
  };
  for (const Case& c : cases) {
    // A new interceptor per case keeps the providers of earlier cases out.
    ConfigEventInterceptor interceptor;
    interceptor.AddConfigProvider(std::make_shared<FixedProvider>(c.Configs));
    EXPECT_EQ(FailureOf(interceptor), c.Message);
  }
  EXPECT_EQ(ConfigEventInterceptor::DictionaryToString({}), "{}");
}

TEST(ConfigEventInterceptorTest, TheStoreProviderReportsTheStoreTwice) {
  // Declared before the interceptor, so the stores outlive the providers that were given their
  // addresses.
  const FixedStore google(StoreDistribution::Google);
  const FixedStore apple(StoreDistribution::Apple);
  ConfigEventInterceptor interceptor;
  interceptor.AddConfigProvider(
      std::make_shared<StoreDistributionEventColumnAdditionalDataProvider>(&google));
  EXPECT_EQ(Configs(interceptor),
            R"([{"key":"store_distribution","value":"google"},{"key":"mobile_services","value":"google"}])");
  EXPECT_EQ(StoreDistributionEventColumnAdditionalDataProvider(&apple).GetAppConfigs()[1],
            (ConfigMap{{"key", "mobile_services"}, {"value", "apple"}}));
  // The same interceptor now has both providers, and both report store_distribution, so the first
  // key collides.
  interceptor.AddConfigProvider(std::make_shared<StoreDistributionEventColumnAdditionalDataProvider>(&apple));
  EXPECT_EQ(FailureOf(interceptor), "Config with key store_distribution duplicated");
  EXPECT_THROW(StoreDistributionEventColumnAdditionalDataProvider(nullptr), std::invalid_argument);
}

}  // namespace
