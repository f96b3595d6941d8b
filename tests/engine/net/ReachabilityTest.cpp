/*
 * Checks that a forced reachability state overrides the host's and that clearing it returns to the
 * host's. The offline flag reaches the same state by way of an action that runs at the start of a
 * run.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/net/NetworkOptions.h"
#include "engine/platform/CommandLine.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Net::NetworkReachability;
using Engine::Net::Reachability;

class ReachabilityTest : public TestSupport::EngineTest {};

TEST_F(ReachabilityTest, ForcedStatesWinOverTheHost) {
  Reachability::Force(false);
  EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::NotReachable);
  EXPECT_FALSE(Reachability::IsReachable());
  Reachability::Force(true);
  EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // An empty optional lifts the override. The expectation asks the host, so it holds on machines
  // with or without a network.
  Reachability::Force(std::nullopt);
  EXPECT_EQ(Reachability::IsReachable(), Reachability::HostHasNetwork());
}

TEST_F(ReachabilityTest, TheOfflineFlagForcesNoInternet) {
  Engine::CommandLine commandLine("tool", "test");
  Engine::Net::AddNetworkOptions(commandLine);
  const char* argv[] = {"tool", "--offline"};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(commandLine.Parse(2, argv, out, err), std::nullopt) << err.str();
  EXPECT_EQ(Reachability::Forced(), std::nullopt) << "the flag changes the run, once it starts";
  // Parsing merely stores the action; running the stored ones by hand stands in for the run's
  // start.
  for (const auto& action : commandLine.Options().AtRunStart) {
    action();
  }
  EXPECT_EQ(Reachability::Forced(), std::optional<bool>(false));
  EXPECT_FALSE(Reachability::IsReachable());
}

}  // namespace
