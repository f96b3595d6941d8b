/*
 * Checks how screen size, pixel density, locale and build settings are turned into the device
 * facts that the manager reports. The classification rules are tested as static functions on plain
 * numbers, then the manager is read against a changing engine screen. The module tests build a
 * manager from the process environment, which is shared by all tests in the process, so their
 * fixture saves the locale variables first and puts them back at the end.
 */
#include "kits/base_kit/devices/DeviceManagerImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/BuildSettings.h"
#include "engine/platform/Screen.h"
#include "engine/run/RunModules.h"
#include "kits/base_kit/devices/DeviceModule.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::BaseKit::RuntimeType;
using ZNV::Kit::BaseKit::ScreenRatio;
using ZNV::Kit::BaseKit::Devices::DeviceManagerImpl;
using ZNV::Kit::BaseKit::Devices::DeviceModule;
using ZNV::Kit::BaseKit::Devices::DeviceTarget;
using ZNV::Kit::BaseKit::Devices::ScreenQuality;

TEST(DeviceManagerTest, ScreenRatioClasses) {
  struct Case {
    int W;
    int H;
    ScreenRatio Ratio;
    bool Landscape;
  };
  // The ratio is the long side over the short one, whatever the orientation: 1920/1080 = 1.78 and
  // 1700/1000 = 1.7 are 16:9, 2340/1080 = 2.17 and 1900/1000 = 1.9 are 18:9, 2048/1536 = 1.33 is
  // 4:3. A square is 4:3 as well, and it is not landscape because the width must be greater than
  // the height.
  for (const Case& c :
       {Case{1080, 1920, ScreenRatio::ratio_16_9, false}, Case{1536, 2048, ScreenRatio::ratio_4_3, false},
        Case{1080, 2340, ScreenRatio::ratio_18_9, false}, Case{1700, 1000, ScreenRatio::ratio_16_9, true},
        Case{1900, 1000, ScreenRatio::ratio_18_9, true}, Case{1000, 1000, ScreenRatio::ratio_4_3, false}}) {
    EXPECT_EQ(DeviceManagerImpl::RatioOf(c.W, c.H), c.Ratio) << c.W << "x" << c.H;
    EXPECT_EQ(DeviceManagerImpl::IsLandscape(c.W, c.H), c.Landscape) << c.W << "x" << c.H;
  }
}

TEST(DeviceManagerTest, ScreenQualityByDensity) {
  // Both limits belong to the lower class: exactly 400 is still Average and exactly 200 is Poor. A
  // density of 0 is Poor too.
  EXPECT_EQ(DeviceManagerImpl::QualityOf(401.0f), ScreenQuality::Good);
  EXPECT_EQ(DeviceManagerImpl::QualityOf(400.0f), ScreenQuality::Average);
  EXPECT_EQ(DeviceManagerImpl::QualityOf(201.0f), ScreenQuality::Average);
  EXPECT_EQ(DeviceManagerImpl::QualityOf(200.0f), ScreenQuality::Poor);
  EXPECT_EQ(DeviceManagerImpl::QualityOf(0.0f), ScreenQuality::Poor);
}

TEST(DeviceManagerTest, TheManagerReadsTheScreenOnEveryCall) {
  // A plain TEST has no engine fixture, so this object has to live for as long as the screen is
  // used.
  const Engine::RunModules run;
  const DeviceManagerImpl manager("test", "FR");
  // The manager already exists when the size changes, so a value stored at construction would fail
  // the checks below.
  Engine::Screen::SetSize(2340, 1080);
  Engine::Screen::SetDpi(150.0f);
  EXPECT_EQ(manager.GetScreenRatio(), ScreenRatio::ratio_18_9);
  EXPECT_TRUE(manager.IsLandscape());
  EXPECT_EQ(manager.ReadScreenQuality(), ScreenQuality::Poor);
  Engine::Screen::Reset();
  EXPECT_EQ(manager.GetScreenRatio(), ScreenRatio::ratio_16_9);
  EXPECT_FALSE(manager.IsLandscape());
}

TEST(DeviceManagerTest, CountryNamesFallBackToTheUnitedStates) {
  EXPECT_EQ(DeviceManagerImpl("m", "FR").GetDeviceCountryName(), "France");
  EXPECT_EQ(DeviceManagerImpl("m", "").GetDeviceCountryName(), "United States");
  EXPECT_EQ(DeviceManagerImpl("m", "ZZ").GetDeviceCountryName(), "United States");
}

class DeviceModuleTest : public TestSupport::EngineTest {
 protected:
  // A null removes the variable, while an empty string sets it to nothing; the cases below use
  // both. LC_MESSAGES is removed so that it cannot influence the result.
  void SetLocale(const char* lcAll, const char* lang) {
    ::unsetenv("LC_MESSAGES");
    lcAll ? ::setenv("LC_ALL", lcAll, 1) : ::unsetenv("LC_ALL");
    lang ? ::setenv("LANG", lang, 1) : ::unsetenv("LANG");
  }
  ~DeviceModuleTest() override {
    SetLocale(_lcAll ? _lcAll->c_str() : nullptr, _lang ? _lang->c_str() : nullptr);
  }

 private:
  static std::optional<std::string> Env(const char* name) {
    // The text is copied at once, because a later setenv or unsetenv may invalidate the pointer
    // from getenv.
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  // Read while the fixture is constructed, before a test body can change the environment. An empty
  // optional records that the variable was not set.
  std::optional<std::string> _lcAll = Env("LC_ALL");
  std::optional<std::string> _lang = Env("LANG");
};

TEST_F(DeviceModuleTest, TheCountryComesFromTheLocaleInUpperCase) {
  struct Case {
    const char* LcAll;
    const char* Lang;
    const char* Code;
  };
  // LC_ALL wins over LANG when it has a value, and an empty one counts as unset: "" with "zh_CN"
  // gives CN. The code is the part after the underscore, without encoding or modifier, so
  // "de_AT@euro" gives AT. "C.UTF-8" has no such part and gives an empty code.
  for (const Case& c : {Case{"fr_fr.UTF-8", "en_US.UTF-8", "FR"}, Case{nullptr, "de_AT@euro", "AT"},
                        Case{nullptr, "C.UTF-8", ""}, Case{nullptr, nullptr, ""}, Case{"", "zh_CN", "CN"}}) {
    SetLocale(c.LcAll, c.Lang);
    // Created after the locale is set, so that it sees the values of this case.
    const auto manager = DeviceModule().ProvideDeviceManager();
    EXPECT_EQ(manager->GetDeviceCountryCode(), c.Code) << (c.Lang ? c.Lang : "(none)");
  }
}

TEST_F(DeviceModuleTest, TheBuildFactsAreThoseOfTheAndroidBuild) {
  const auto manager = DeviceModule().ProvideDeviceManager();
  EXPECT_EQ(manager->GetRuntimeType(), RuntimeType::Android);
  EXPECT_EQ(manager->GetDeviceTarget(), DeviceTarget::Android);
  EXPECT_FALSE(manager->IsEditor());
  EXPECT_EQ(manager->GetDeviceVersion(), std::optional<std::string>("33"));
  EXPECT_FALSE(manager->GetDeviceType().empty());
  // The manager created above must report the new values, so these settings are read on each call
  // and not kept from construction.
  Engine::BuildSettings::Override("AndroidApiLevel", "30");
  Engine::BuildSettings::Override("DevelopmentBuild", "OFF");
  EXPECT_EQ(manager->GetDeviceVersion(), std::optional<std::string>("30"));
  EXPECT_FALSE(manager->IsDevelopmentBuild());
}

}  // namespace
