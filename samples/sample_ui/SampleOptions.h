// The flags both kit samples share: --set NAME=VALUE overrides one build setting for a development run,
// refusing unknown names with the list of known ones.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class CommandLine;
}

namespace ZNV::Kit::Samples {

void AddSetOption(Engine::CommandLine& commandLine);
// "KEY=VALUE" split at the first '='; UsageError naming `option` without one.
std::pair<std::string, std::string> SplitAssignment(std::string_view option, std::string_view text);

}  // namespace ZNV::Kit::Samples
