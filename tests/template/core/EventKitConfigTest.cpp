/*
 * Checks how an event configuration is chosen from the kind of build, the device and the market.
 * Fakes supply those three inputs, and each build setting is given its own name as its value, so
 * the key and address in the result show directly which setting was picked. One test walks through
 * the combinations, and the other checks that null inputs are refused.
 */
#include "template/core/EventKitConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/BuildSettings.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/EngineTest.h"
#include "tests/template/support/FakeDeviceManager.h"

namespace {

using ZNV::Kit::BaseKit::Devices::DeviceTarget;
using ZNV::Kit::BaseKit::MarketDistributions::CountryDistribution;
using ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionProvider;
using ZNV::Kit::BaseKit::MarketDistributions::StoreDistribution;
using ZNV::Kit::BaseKit::Utils::PreconditionException;
using ZNV::PrototypeTemplate::EventKitConfig;

class Host final : public Engine::Behaviour {};

class FakeMarket final : public MarketDistributionProvider {
 public:
  StoreDistribution GetStoreDistribution() const override { return StoreDistribution::Google; }
  // Each case changes Country on this one object; the store stays fixed, so it cannot explain a
  // difference between cases.
  CountryDistribution GetCountryDistribution() const override { return Country; }
  CountryDistribution Country = CountryDistribution::WorldWide;
};

class EventKitConfigTest : public TestSupport::EngineTest {
 protected:
  EventKitConfigTest() {
    // Distinct values for each region, so that a wrong choice shows.
    for (const char* name : {"AppKeyAndroidWw", "AppKeyAndroidCn", "AppKeyIosWw", "AppKeyIosCn",
                             "EventsUrlProdWw", "EventsUrlProdCn", "EventsUrlDevWw", "EventsUrlDevCn"}) {
      Engine::BuildSettings::Override(name, name);
    }
  }
  Host& Mono = Engine::GameObject::Create("Mono").AddComponent<Host>();
  TemplateTests::FakeDeviceManager Device;
  FakeMarket Market;
};

TEST_F(EventKitConfigTest, ChoosesProductionKeyAndEndpointFromTheBuildAndDevice) {
  struct Case {
    bool Development, Editor;
    DeviceTarget Target;
    CountryDistribution Country;
    bool Prod, Ww;
    const char* Key;
    const char* Url;
  };
  // Production needs a build that is neither a development build nor run in the editor. The
  // country picks the Ww or Cn half of both settings, and the target picks only the key: Android
  // has its own, and NotSupported falls to the iOS one. So a release build on Android in China
  // gives AppKeyAndroidCn with EventsUrlProdCn.
  const Case cases[] = {
      {false, false, DeviceTarget::Android, CountryDistribution::China, true, false, "AppKeyAndroidCn",
       "EventsUrlProdCn"},
      {true, false, DeviceTarget::Ios, CountryDistribution::WorldWide, false, true, "AppKeyIosWw",
       "EventsUrlDevWw"},
      {false, true, DeviceTarget::Android, CountryDistribution::WorldWide, false, true, "AppKeyAndroidWw",
       "EventsUrlDevWw"},
      {false, false, DeviceTarget::NotSupported, CountryDistribution::WorldWide, true, true, "AppKeyIosWw",
       "EventsUrlProdWw"},
      {true, true, DeviceTarget::Android, CountryDistribution::China, false, false, "AppKeyAndroidCn",
       "EventsUrlDevCn"},
  };
  for (const Case& c : cases) {
    Device.Development = c.Development;
    Device.Editor = c.Editor;
    Device.Target = c.Target;
    Market.Country = c.Country;
    // The fake device is shared by the cases, so its count has to start from zero for each.
    Device.EditorQuestions = 0;
    const auto config =
        EventKitConfig::GetPrototypeConfig(&Mono, &Device, &Market, "tarn_hollow", "1234567890");
    SCOPED_TRACE(std::string(c.Key) + " " + c.Url);
    EXPECT_EQ(config->Prod(), c.Prod);
    EXPECT_EQ(config->WwConfig(), c.Ww);
    EXPECT_EQ(config->XAppKey(), c.Key);
    EXPECT_EQ(config->EventURL(), c.Url);
    EXPECT_EQ(config->PrototypeKey(), "tarn_hollow");
    EXPECT_EQ(config->IosAppId(), "1234567890");
    // This setting is not overridden in the fixture, so the expected value is whatever the build
    // settings give.
    EXPECT_EQ(config->AttributionDevKey(), Engine::BuildSettings::Get("AttributionDevKey"));
    EXPECT_EQ(config->Mono(), &Mono);
    EXPECT_EQ(&config->DeviceManager(), &Device);
    // The next check calls through this pointer, so a null has to stop the test here.
    ASSERT_NE(config->InstallationIdProvider(), nullptr);
    EXPECT_EQ(config->InstallationIdProvider()->GetInstallationId().size(), 36u);
    // The editor question is asked only for a release build.
    EXPECT_EQ(Device.EditorQuestions, c.Development ? 0 : 1);
  }
}

TEST_F(EventKitConfigTest, RefusesNullArguments) {
  EXPECT_THROW(EventKitConfig::GetPrototypeConfig(nullptr, &Device, &Market, "k", "id"),
               PreconditionException);
  EXPECT_THROW(EventKitConfig::GetPrototypeConfig(&Mono, nullptr, &Market, "k", "id"), PreconditionException);
  EXPECT_THROW(EventKitConfig::GetPrototypeConfig(&Mono, &Device, nullptr, "k", "id"), PreconditionException);
  // The constructor makes the same kind of check itself, here on the installation ID provider that
  // GetPrototypeConfig otherwise supplies.
  EXPECT_THROW(EventKitConfig(&Mono, &Device, nullptr, false, true, "k", "a", "u", "x", "i"),
               PreconditionException);
}

}  // namespace
