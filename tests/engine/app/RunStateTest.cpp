// Every run starts clean: what one run changes of the engine's state is gone when the next run starts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/RunSession.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/NetworkOptions.h"
#include "engine/net/Reachability.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/Application.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/DebugConsole.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;

// Clean must hold in a new run and fail after Change in the same run; without the second half a
// check that is always true would prove nothing.
struct StateCase {
  const char* Name;
  std::function<void()> Change;
  std::function<bool()> Clean;
};

// Any existing setting will do, so the first is taken instead of tying the test to one name.
const std::string SettingName = BuildSettings::Names().front();

const StateCase Cases[] = {
    {"screen", [] { Screen::SetSize(10, 20); }, [] { return Screen::Width() == Screen::DefaultWidth; }},
    {"screen insets",
     [] {
       Screen::SetSafeAreaInsets({1, 2, 3, 4});
     },
     [] { return Screen::SafeArea().x == 0.0f && Screen::SafeArea().y == 0.0f; }},
    {"reachability", [] { Net::Reachability::Force(false); },
     [] { return Net::Reachability::Forced() == std::nullopt; }},
    {"debug console", [] { DebugConsole::Instance().SetOpen(true); },
     [] { return !DebugConsole::Instance().IsOpen(); }},
    {"debug console options",
     [] {
       // Held past the run: a console that outlived it would still list the action.
       static const auto kept = std::make_shared<DebugOptionContainer>();
       kept->AddAction("Cheats", "Win", 0, [] {});
       DebugConsole::Instance().AddOptionContainer(kept);
     },
     [] { return DebugConsole::Instance().Categories().empty(); }},
    {"attribution calls", [] { AttributionSdk::StartSdk(); }, [] { return AttributionSdk::Calls().empty(); }},
    {"advertising id", [] { AdvertisingId::SetReportNone(true); },
     [] { return !AdvertisingId::ReportsNone(); }},
    {"build setting", [] { BuildSettings::Override(SettingName, "changed by a run"); },
     [] { return BuildSettings::Get(SettingName) != "changed by a run"; }},
    {"scene recipe", [] { SceneManager::Register("Left over", [] {}); },
     [] {
       // Loading an unregistered scene throws out_of_range, which is how the check sees that the
       // recipe is gone.
       try {
         SceneManager::LoadScene("Left over");
       } catch (const std::out_of_range&) {
         return true;
       }
       return false;
     }},
    {"object ids",
     [] {
       // The check creates an object too. In the first run it gets id 1, these two get 2 and 3,
       // and the repeated check gets 4, so it fails as it should; a new run has to count from 1
       // again.
       GameObject::Create("One");
       GameObject::Create("Two");
     },
     [] { return GameObject::Create("First").InstanceId() == 1; }},
    {"quit request", [] { Application::Quit(); }, [] { return !Application::QuitRequested(); }},
};

class RunStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(RunStateTest, WhatARunChangesEndsWithIt) {
  const StateCase& state = GetParam();
  {
    // The scope destroys this runtime before the second is made, so what is tested is the passage
    // from one run to the next.
    Runtime first;
    // Also catches state left by a case that ran earlier in the same process. ASSERT stops here,
    // as the later checks would mean nothing.
    ASSERT_TRUE(state.Clean()) << "a run starts clean";
    state.Change();
    ASSERT_FALSE(state.Clean()) << "the change shows in its run";
  }
  Runtime second;
  EXPECT_TRUE(state.Clean());
}

INSTANTIATE_TEST_SUITE_P(Each, RunStateTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.Name)) {
                             // Test names in gtest may hold letters, digits and underscores, so
                             // "screen insets" becomes "screen_insets". The cast is needed because
                             // isalnum is undefined for negative char values.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// No Runtime exists in this test. Reads fall back to defaults, whereas a change has no run to
// belong to and throws logic_error.
TEST(RunStateOutsideARun, ReadsGiveTheDefaultsAndChangesAreRefused) {
  EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
  // Shows that the read works without a run and is stable; the value itself is left open.
  EXPECT_EQ(BuildSettings::Get(SettingName), BuildSettings::Get(SettingName));
  EXPECT_EQ(Net::Reachability::Forced(), std::nullopt);
  EXPECT_FALSE(AdvertisingId::ReportsNone());
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_THROW(Screen::SetSize(1, 1), std::logic_error);
  EXPECT_THROW(Net::Reachability::Force(false), std::logic_error);
  EXPECT_THROW(BuildSettings::Override(SettingName, "x"), std::logic_error);
  // Even asking for the console is refused, since the call returns an object that belongs to a
  // run.
  EXPECT_THROW(DebugConsole::Instance(), std::logic_error);
}

// The flags are parsed before any run exists, so "--offline" cannot be applied on the spot; it has
// to travel in the options and take effect when a session starts.
TEST(RunStateFlags, FlagsThatChangeTheRunLandInTheRunThatStarts) {
  CommandLine commandLine("tool", "test");
  Net::AddNetworkOptions(commandLine);
  const char* argv[] = {"tool", "--headless", "--offline"};
  std::ostringstream out;
  std::ostringstream err;
  // An empty result means there is no exit status to return and the program should go on; anything
  // else fails with the parser's message.
  ASSERT_EQ(commandLine.Parse(3, argv, out, err), std::nullopt) << err.str();
  TestSupport::TempDir dataDir;
  RunnerOptions options = commandLine.Options();
  options.DataDir = dataDir.Path();
  // Two runs from the same options: the first one's forced state ends with it, so the second
  // passes only if Start applies the flag anew.
  for (int run = 0; run < 2; ++run) {
    RunSession session(options);
    session.Start({"com.tarnhollow.tests", "1.0.0"}, true);
    // An optional holding false means forced offline, which differs from an empty one, where
    // nothing is forced.
    EXPECT_EQ(Net::Reachability::Forced(), std::optional<bool>(false)) << "run " << run;
  }
}

}  // namespace
