/*
 * Splits NAME=VALUE texts and builds the --set option on that split. A setting is checked during
 * parsing but overridden only at run start, so an unknown name or a refused value throws a
 * UsageError before an override is queued.
 */
#include "samples/sample_ui/SampleOptions.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"

namespace ZNV::Kit::Samples {

std::pair<std::string, std::string> SplitAssignment(std::string_view option, std::string_view text) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    throw Engine::UsageError(std::string(option) + " expects NAME=VALUE, got '" + std::string(text) + "'");
  }
  // "a=b=c" gives "a" and "b=c", "=x" an empty name and "x=" an empty value.
  return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

void AddSetOption(Engine::CommandLine& commandLine) {
  commandLine.AddOption(
      "--set", "NAME=VALUE", "override a build setting for this run (development)",
      [&commandLine](std::string_view text) {
        auto [name, value] = SplitAssignment("--set", text);
        if (Engine::BuildSettings::Has(name)) {
          // An empty string means the value is accepted; otherwise it is the reason, which ends
          // the error message.
          if (const std::string why = Engine::BuildSettings::CheckValue(name, value); !why.empty()) {
            throw Engine::UsageError("--set " + name + " " + why);
          }
        } else {
          std::string known;
          for (const std::string& setting : Engine::BuildSettings::Names()) {
            known += (known.empty() ? "" : ", ") + setting;
          }
          throw Engine::UsageError("--set: unknown build setting '" + name + "'; known settings: " + known);
        }
        // The names are copied because this runs after the parsed text's scope has ended.
        commandLine.AtRunStart(
            [name = name, value = value] { Engine::BuildSettings::Override(name, value); });
      });
}

}  // namespace ZNV::Kit::Samples
