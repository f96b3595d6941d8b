/*
 * Runs a list of flag-and-action pairs through ScriptedClicks on a fake screen and checks that an
 * action which throws is logged and counted without stopping those after it. The ClickOutcome is
 * passed in from outside and read after the frames have run, so it must outlive the component.
 */
#include "samples/sample_ui/ScriptedClicks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::Samples::ClickOutcome;
using ZNV::Kit::Samples::ScriptedClicks;

struct FakeScreen {
  std::vector<std::string> Clicked;
};

class ScriptedClicksTest : public TestSupport::EngineTest {};

TEST_F(ScriptedClicksTest, AFailedClickIsLoggedWithItsFlagAndTheOthersStillRun) {
  FakeScreen screen;
  ClickOutcome outcome;
  // Makes an action that captures its name by value, since it runs in a later frame, after this
  // call has returned.
  const auto ok = [](const std::string& name) {
    return [name](FakeScreen& s) { s.Clicked.push_back(name); };
  };
  std::vector<ScriptedClicks<FakeScreen>::Click> clicks{
      {"--first", ok("first")},
      {"--event a=1", [](FakeScreen&) { throw std::invalid_argument("Key already put: a"); }},
      {"--second", ok("second")},
      {"--ping", [](FakeScreen&) { throw std::runtime_error("no pinger"); }},
      {"--third", ok("third")},
  };
  Engine::GameObject::Create("Clicks").AddComponent<ScriptedClicks<FakeScreen>>(screen, std::move(clicks),
                                                                                outcome);
  Frames(2);
  EXPECT_EQ(screen.Clicked, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(outcome.Failed, 2);
  EXPECT_EQ(Log.Lines(Engine::LogType::Error),
            (std::vector<std::string>{"--event a=1 failed: Key already put: a", "--ping failed: no pinger"}));
  // Two failures turn a status of 0 into 1, but a status that is already non-zero is kept, and
  // with no failures 0 stays 0.
  EXPECT_EQ(outcome.ExitStatus(0), 1);
  EXPECT_EQ(outcome.ExitStatus(2), 2);
  EXPECT_EQ(ClickOutcome{}.ExitStatus(0), 0);
}

}  // namespace
