#include "engine/net/NetworkOptions.h"

#include "engine/app/CommandLine.h"
#include "engine/net/Reachability.h"

namespace Engine::Net {

void AddNetworkOptions(CommandLine& commandLine) {
  commandLine.AddFlag("--offline", "report the internet as not reachable",
                      [&commandLine] { commandLine.AtRunStart([] { Reachability::Force(false); }); });
  commandLine.AddFlag("--online", "report the internet as reachable whatever the host's interfaces say",
                      [&commandLine] { commandLine.AtRunStart([] { Reachability::Force(true); }); });
}

}  // namespace Engine::Net
