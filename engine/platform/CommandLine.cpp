/*
 * Turns a program's arguments into run options by means of a table of entries, each holding a
 * name, help text and one handler. The constructor fills the table with the shared options, and a
 * program adds its own before parsing. Parse looks up each argument and calls its handler, which
 * stores a value in the options or queues an action for the start of the run. A handler refuses
 * bad text by throwing UsageError, which Parse turns into a message, the usage and status 2.
 * PrintUsage walks the same table, so a registered option shows up in the help without further
 * work.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "engine/platform/BuildSettings.h"

namespace Engine {

// The whole text must be digits: "12x" stops the conversion before the end, "-1" and "" convert
// nothing, and a number past 64 bits reports a range error. All of them end in the same
// UsageError.
std::uint64_t ParseCount(std::string_view option, std::string_view text) {
  std::uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
    throw UsageError(std::string(option) + " expects a whole number, got '" + std::string(text) + "'");
  }
  return value;
}

// Both bounds are allowed values. Text that is no number at all fails in the call below, with the
// message that names no range.
std::uint64_t ParseCount(std::string_view option, std::string_view text, std::uint64_t least,
                         std::uint64_t most) {
  const std::uint64_t value = ParseCount(option, text);
  if (value < least || value > most) {
    throw UsageError(std::string(option) + " expects a whole number from " + std::to_string(least) + " to " +
                     std::to_string(most) + ", got '" + std::string(text) + "'");
  }
  return value;
}

// Fractions and exponents such as "1e3" are accepted. The conversion also reads "inf" and "nan" as
// numbers, hence the finiteness test.
double ParseSeconds(std::string_view option, std::string_view text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty() ||
      !std::isfinite(value) || value < 0.0) {
    throw UsageError(std::string(option) + " expects a number of seconds, got '" + std::string(text) + "'");
  }
  return value;
}

double ParseRunSeconds(std::string_view option, std::string_view text) {
  const double value = ParseSeconds(option, text);
  if (value <= 0.0 || value > MaxRunSeconds) {
    // The cast keeps the decimals out of the message: 604800 rather than 604800.000000.
    throw UsageError(std::string(option) + " expects more than 0 and at most " +
                     std::to_string(static_cast<long long>(MaxRunSeconds)) + " seconds, got '" +
                     std::string(text) + "'");
  }
  return value;
}

std::pair<std::string, std::string> SplitAssignment(std::string_view option, std::string_view text) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    throw UsageError(std::string(option) + " expects NAME=VALUE, got '" + std::string(text) + "'");
  }
  // Only the first '=' splits, so "A=b=c" gives "A" and "b=c", and "A=" gives an empty value. The
  // parts are copies that don't depend on the argument text.
  return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

void AddBuildSettingOption(CommandLine& commandLine) {
  commandLine.AddOption(
      "--set", "NAME=VALUE", "override a build setting for this run (development)",
      [&commandLine](std::string_view text) {
        auto [name, value] = SplitAssignment("--set", text);
        if (BuildSettings::Has(name)) {
          // Checked here because Override takes a value unchecked; a misfit thus ends in a usage
          // error before any run starts.
          if (const std::string why = BuildSettings::CheckValue(name, value); !why.empty()) {
            throw UsageError("--set " + name + " " + why);
          }
        } else {
          std::string known;
          for (const std::string& setting : BuildSettings::Names()) {
            known += (known.empty() ? "" : ", ") + setting;
          }
          throw UsageError("--set: unknown build setting '" + name + "'; known settings: " + known);
        }
        // Overrides belong to the run: set once it starts.
        commandLine.AtRunStart([name = name, value = value] { BuildSettings::Override(name, value); });
      });
}

CommandLine::CommandLine(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {
  // Registered first, so the shared options lead the usage and win over a later entry of the same
  // name.
  AddCommon();
}

// The handlers assign to the options, so when one is repeated the last value stands.
void CommandLine::AddCommon() {
  AddFlag("--headless", "run without a window, on the manual clock (1/60 s per frame)",
          [this] { _options.Headless = true; });
  AddOption("--frames", "N", "stop after N frames (with --seconds: whichever comes first)",
            [this](std::string_view v) { _options.Frames = ParseCount("--frames", v, 1, MaxRunFrames); });
  AddOption("--seconds", "S", "stop after S seconds of the run's clock",
            [this](std::string_view v) { _options.Seconds = ParseRunSeconds("--seconds", v); });
  AddOption("--seed", "N", "seed of the random generator",
            [this](std::string_view v) { _options.Seed = ParseCount("--seed", v); });
  AddOption("--data-dir", "DIR", "persistent data directory (default: the per-user folder)",
            [this](std::string_view v) {
              // An empty value can arrive as "--data-dir=".
              if (v.empty()) {
                throw UsageError("--data-dir expects a directory");
              }
              _options.DataDir = std::filesystem::path(v);
            });
  AddOption("--input", "FILE", "replay a scripted input timeline or a recording (JSON)",
            [this](std::string_view v) { _options.InputFile = std::filesystem::path(v); });
  AddOption("--record", "FILE", "record the run's input and frame steps for --input",
            [this](std::string_view v) {
              if (v.empty()) {
                throw UsageError("--record expects a file");
              }
              _options.RecordFile = std::filesystem::path(v);
            });
  AddOption("--screenshot", "FILE.png", "write the last frame as a PNG and exit", [this](std::string_view v) {
    // The picture is always a PNG: another extension would name it wrongly.
    std::string extension = std::filesystem::path(v).extension().string();
    // Lowercased so that ".PNG" passes too. The unsigned char parameter matters: tolower is
    // undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension != ".png") {
      throw UsageError("--screenshot writes a PNG: the file name must end in .png, got '" + std::string(v) +
                       "'");
    }
    _options.Screenshot = std::filesystem::path(v);
  });
}

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSeen) {
  // The filled OnFlag is what marks an entry as a flag for Parse, so onSeen must not be empty.
  _entries.push_back({std::move(name), "", std::move(help), std::move(onSeen), {}});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help,
                            std::function<void(std::string_view)> onValue) {
  _entries.push_back({std::move(name), std::move(valueName), std::move(help), {}, std::move(onValue)});
}

// Exact match, without abbreviations. The pointer leads into _entries and is invalid once adding
// an entry makes the vector reallocate.
const CommandLine::Entry* CommandLine::FindEntry(std::string_view name) const {
  for (const Entry& e : _entries) {
    if (e.Name == name) {
      return &e;
    }
  }
  return nullptr;
}

void CommandLine::PrintUsage(std::ostream& out) const {
  out << "usage: " << _program << " [options]\n" << _summary << '\n';
  // Appears only if SetHeadlessSeconds was called before the usage is printed.
  if (_options.HeadlessSeconds) {
    out << "A headless run stops after " << *_options.HeadlessSeconds
        << " s of its clock unless --frames, --seconds or a replayed recording says otherwise.\n";
  }
  out << "\noptions:\n";
  for (const Entry& e : _entries) {
    std::string left = e.Name + (e.ValueName.empty() ? "" : " " + e.ValueName);
    out << "  " << std::left << std::setw(26) << left << e.Help << '\n';
  }
  // Parse handles --help itself, so it has no entry and is printed by hand.
  out << "  " << std::left << std::setw(26) << "--help"
      << "print this help and exit\n";
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
  return Parse(argc, argv, std::cout, std::cerr);
}

// Arguments take effect from left to right: --help stops at once with 0 and leaves the rest
// unread, but a bad option before it gives 2. Exceptions other than UsageError pass through to the
// caller.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
  try {
    for (int i = 1; i < argc; ++i) {
      std::string_view arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        PrintUsage(out);
        return 0;
      }
      std::string_view name = arg;
      std::optional<std::string_view> inlineValue;
      // Splits at the first '=', so "--set=NAME=VALUE" gives "--set" and "NAME=VALUE".
      if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
      const Entry* entry = FindEntry(name);
      if (entry == nullptr) {
        throw UsageError("unknown option '" + std::string(arg) + "'");
      }
      if (entry->OnFlag) {
        // Tests for presence, not content: "--headless=" is refused as well.
        if (inlineValue) {
          throw UsageError(std::string(name) + " takes no value");
        }
        entry->OnFlag();
        continue;
      }
      std::string_view value;
      if (inlineValue) {
        value = *inlineValue;
      } else {
        if (i + 1 >= argc) {
          throw UsageError(std::string(name) + " expects " + entry->ValueName);
        }
        // Taken as it stands, even if it looks like an option: "--input --headless" reads a file
        // named "--headless". The increment keeps the loop from parsing it again.
        value = argv[++i];
      }
      entry->OnValue(value);
    }
  } catch (const UsageError& e) {
    err << _program << ": " << e.what() << "\n\n";
    PrintUsage(err);
    return 2;
  }
  return std::nullopt;
}

}  // namespace Engine
