// The network flags every executable shares: --offline and --online force the reachability.
#pragma once

namespace Engine {
class CommandLine;
}

namespace Engine::Net {

void AddNetworkOptions(CommandLine& commandLine);

}  // namespace Engine::Net
