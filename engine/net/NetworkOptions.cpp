/*
 * Registers two flags that fix the reachability answer. Each flag only queues its Force call for
 * the start of the run, because Force stores the answer in the current run's modules.
 */
#include "engine/net/NetworkOptions.h"

#include "engine/net/Reachability.h"
#include "engine/platform/CommandLine.h"

namespace Engine::Net {

void AddNetworkOptions(CommandLine& commandLine) {
  commandLine.AddFlag("--offline", "report the internet as not reachable: events are stored, not posted (session pings still go out)",
                      [&commandLine] { commandLine.AtRunStart([] { Reachability::Force(false); }); });
  commandLine.AddFlag("--online", "report the internet as reachable whatever the host's interfaces say",
                      [&commandLine] { commandLine.AtRunStart([] { Reachability::Force(true); }); });
}

}  // namespace Engine::Net
