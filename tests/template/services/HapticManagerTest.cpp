/*
 * Runs HapticManagerImpl against a fake device and a stepped clock, then reads the outcome from
 * two places: the settings file in DataDir and the engine's list of played haptics. The
 * constructor takes the device, the iOS switch, the Android switch and a minimum delay in seconds.
 * Since the setting lives in a file, a second manager built over the same directory behaves like a
 * restart. Game time moves through the frame helper, so a delay is tested to the frame.
 */
#include "template/services/HapticManagerImpl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Haptics.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::HapticTypes;
using ZNV::Kit::BaseKit::RuntimeType;
using ZNV::Kit::BaseKit::ScreenRatio;
using ZNV::Kit::BaseKit::Devices::DeviceTarget;
using ZNV::Kit::BaseKit::Devices::ScreenQuality;
using ZNV::PrototypeTemplate::HapticManagerImpl;

// Reports an Android runtime even when its target is iOS. The iOS rows of the platform test
// therefore pass only if the manager chooses its switch by GetDeviceTarget and not by
// GetRuntimeType.
class FakeDevice final : public ZNV::Kit::BaseKit::Devices::DeviceManager {
 public:
  explicit FakeDevice(DeviceTarget target) : Target(target) {}
  std::string GetDeviceType() const override { return "Test"; }
  std::string GetDeviceCountryCode() const override { return "FR"; }
  std::string GetDeviceCountryName() const override { return "France"; }
  bool IsEditor() const override { return false; }
  ScreenRatio GetScreenRatio() const override { return ScreenRatio::ratio_16_9; }
  bool IsDevelopmentBuild() const override { return true; }
  RuntimeType GetRuntimeType() const override { return RuntimeType::Android; }
  DeviceTarget GetDeviceTarget() const override { return Target; }
  std::optional<std::string> GetDeviceVersion() const override { return "33"; }
  ScreenQuality ReadScreenQuality() const override { return ScreenQuality::Good; }
  DeviceTarget Target;
};

class HapticManagerTest : public TestSupport::EngineTest {
 protected:
  std::string File() { return Engine::Files::ReadAll(DataDir / "haptics_data.data"); }
  const std::vector<Engine::PlayedHaptic>& Played() { return Engine::Haptics::Current().Played(); }
  // The manual clock advances 1/60 s per frame.
  void Seconds(double s) { Frames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }

  // Managers receive a pointer to this device. As a fixture member it outlives the managers
  // declared inside a test body.
  FakeDevice Android{DeviceTarget::Android};
};

TEST_F(HapticManagerTest, FirstStartTurnsTheSettingOnAndWritesIt) {
  // Without a file beforehand, the content read below must have been written by the constructor.
  EXPECT_FALSE(Engine::Files::Exists(DataDir / "haptics_data.data"));
  HapticManagerImpl manager(&Android, true, true, 0.2f);
  EXPECT_TRUE(manager.IsHapticOn());
  EXPECT_EQ(File(), "{\"haptics_on\":true}");
}

TEST_F(HapticManagerTest, ASettingTurnedOffStaysOffAfterARestart) {
  {
    // The inner scope destroys this manager before the next one is built, so the second can learn
    // the off state only from the file. It must not write the first-start value of true over the
    // stored false.
    HapticManagerImpl manager(&Android, true, true, 0.2f);
    manager.DisableHaptic();
  }
  HapticManagerImpl manager(&Android, true, true, 0.2f);
  EXPECT_FALSE(manager.IsHapticOn());
  EXPECT_EQ(File(), "{\"haptics_on\":false}");
  manager.Haptic(HapticTypes::Success);
  EXPECT_TRUE(Played().empty());
}

TEST_F(HapticManagerTest, ASettingFileThatCannotBeWrittenKeepsTheSettingForTheRunWithAnErrorLine) {
  // A directory in the file's place cannot be replaced, even by root.
  std::filesystem::create_directory(DataDir / "haptics_data.data");
  // The optional lets the constructor run inside ASSERT_NO_THROW while the manager stays alive for
  // the later checks.
  std::optional<HapticManagerImpl> manager;
  ASSERT_NO_THROW(manager.emplace(&Android, true, true, 0.2f));
  EXPECT_TRUE(manager->IsHapticOn());
  ASSERT_NO_THROW(manager->DisableHaptic());
  EXPECT_FALSE(manager->IsHapticOn());
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The haptics setting is kept for this run only"));
  // The failed writes must also leave whatever occupies the path in place.
  EXPECT_TRUE(std::filesystem::is_directory(DataDir / "haptics_data.data"));
}

TEST_F(HapticManagerTest, TheDelayAppliesPerType) {
  HapticManagerImpl manager(&Android, true, true, 0.2f);
  Seconds(1.0);
  manager.Haptic(HapticTypes::MediumImpact);
  Seconds(0.05);
  manager.Haptic(HapticTypes::Success);
  Seconds(0.05);
  manager.Haptic(HapticTypes::MediumImpact);
  Seconds(0.15);
  manager.Haptic(HapticTypes::MediumImpact);
  ASSERT_EQ(Played().size(), 3u);
  EXPECT_EQ(Played()[0].Type, HapticTypes::MediumImpact);
  EXPECT_EQ(Played()[1].Type, HapticTypes::Success);
  EXPECT_EQ(Played()[2].Type, HapticTypes::MediumImpact);
  EXPECT_NEAR(Played()[2].Time - Played()[0].Time, 0.25, 1e-6);
  EXPECT_FALSE(Played()[0].DefaultToRegularVibrate);
  EXPECT_FALSE(Played()[0].AllowRumble);
}

TEST_F(HapticManagerTest, ZeroDelayPlaysEveryCall) {
  HapticManagerImpl manager(&Android, true, true, 0.0f);
  // No frame passes between these calls, so an elapsed time of zero has to satisfy a delay of
  // zero.
  for (int i = 0; i < 3; ++i) {
    manager.Haptic(HapticTypes::HeavyImpact);
  }
  EXPECT_EQ(Played().size(), 3u);
}

// With a delay of 0.5 s, the call at 0.25 s is refused as though a haptic had played at time zero.
// At 0.5 s the elapsed time equals the delay, which is enough. The second call in that same frame
// is refused because the first one restarted the timer.
TEST_F(HapticManagerTest, TheContinuousTimerStartsAtZero) {
  HapticManagerImpl manager(&Android, true, true, 0.5f);
  Seconds(0.25);
  manager.ContinuousHaptic(0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(Played().empty());
  Seconds(0.25);
  // Three different values make swapped intensity, sharpness and duration arguments show up in the
  // checks below.
  manager.ContinuousHaptic(0.5f, 0.4f, 0.3f);
  manager.ContinuousHaptic(0.5f, 0.5f, 0.5f);
  ASSERT_EQ(Played().size(), 1u);
  const Engine::PlayedHaptic& played = Played()[0];
  EXPECT_TRUE(played.Continuous);
  EXPECT_EQ(played.Intensity, 0.5f);
  EXPECT_EQ(played.Sharpness, 0.4f);
  EXPECT_EQ(played.Duration, 0.3f);
  EXPECT_EQ(played.Type, HapticTypes::None);
  EXPECT_FALSE(played.AllowRumble);
  EXPECT_FALSE(played.Threaded);
  EXPECT_TRUE(played.FullIntensity);
}

TEST_F(HapticManagerTest, PlatformSwitchesGateTheirOwnPlatformOnly) {
  struct Case {
    DeviceTarget Target;
    bool IOSEnabled, AndroidEnabled, Plays;
  };
  // Each supported target appears once with only the other platform's switch on and once with only
  // its own. A target that is neither platform plays even with both switches off.
  const Case cases[] = {
      {DeviceTarget::Android, true, false, false},      {DeviceTarget::Android, false, true, true},
      {DeviceTarget::Ios, false, true, false},          {DeviceTarget::Ios, true, false, true},
      {DeviceTarget::NotSupported, false, false, true},
  };
  for (const Case& c : cases) {
    // The played list is reached through a shared object and would otherwise carry counts over
    // from the previous row. The settings file also carries over, but no row turns the setting
    // off.
    Engine::Haptics::Current().ClearPlayed();
    FakeDevice device(c.Target);
    HapticManagerImpl manager(&device, c.IOSEnabled, c.AndroidEnabled, 0.0f);
    manager.Haptic(HapticTypes::Selection);
    manager.ContinuousHaptic(0.5f, 0.5f, 0.5f);
    // Two entries mean that the single and the continuous haptic both passed; zero means that the
    // switch stopped both.
    EXPECT_EQ(Played().size(), c.Plays ? 2u : 0u) << static_cast<int>(c.Target);
  }
}

// The platform switch blocks playback, while the stored setting keeps following the enable and
// disable calls.
TEST_F(HapticManagerTest, ASwitchedOffPlatformStillStoresTheSetting) {
  HapticManagerImpl manager(&Android, true, false, 0.0f);
  manager.DisableHaptic();
  EXPECT_EQ(File(), "{\"haptics_on\":false}");
  manager.EnableHaptic();
  EXPECT_EQ(File(), "{\"haptics_on\":true}");
}

TEST_F(HapticManagerTest, RefusesANullDeviceManager) {
  // The null is refused at construction, before any haptic call needs the device's target.
  EXPECT_THROW(HapticManagerImpl(nullptr, true, true, 0.0f), ZNV::Kit::BaseKit::Utils::PreconditionException);
}

}  // namespace
