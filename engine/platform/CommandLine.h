// The options every executable shares, plus the executable's own flags; --help prints the usage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct RunnerOptions {
  bool Headless = false;
  std::optional<std::uint64_t> Frames;
  std::optional<double> Seconds;
  std::optional<std::uint64_t> Seed;
  std::optional<std::filesystem::path> DataDir;
  std::optional<std::filesystem::path> InputFile;
  std::optional<std::filesystem::path> RecordFile;
  std::optional<std::filesystem::path> Screenshot;
  // How long a headless run lasts that neither --frames, --seconds nor a replayed recording limits: a
  // program's default length (CommandLine::SetHeadlessSeconds), or none (until the program quits).
  std::optional<double> HeadlessSeconds;
  // What flags change in the run itself (its modules start clean): done in order once the run and its
  // modules exist, before the scene is set up.
  std::vector<std::function<void()>> AtRunStart;
};

// A bad flag or value; the message names it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  CommandLine(std::string program, std::string summary);
  // The handlers point back at this object.
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // A flag without a value.
  void AddFlag(std::string name, std::string help, std::function<void()> onSeen);
  // An option with a value; the handler throws UsageError for a bad value.
  void AddOption(std::string name, std::string valueName, std::string help,
                 std::function<void(std::string_view)> onValue);

  // The program's default length of a headless run (RunnerOptions::HeadlessSeconds); --help tells it.
  void SetHeadlessSeconds(double seconds) { _options.HeadlessSeconds = seconds; }

  // For flag handlers: `action` changes the run, so it waits for the run to start
  // (RunnerOptions::AtRunStart).
  void AtRunStart(std::function<void()> action) { _options.AtRunStart.push_back(std::move(action)); }

  // Parses argv. Returns the exit status when the program should stop now: 0 after --help, 2 after a
  // usage error (the message and the usage are printed to `err`).
  std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  std::optional<int> Parse(int argc, const char* const* argv);

  const RunnerOptions& Options() const { return _options; }
  void PrintUsage(std::ostream& out) const;

 private:
  struct Entry {
    std::string Name;
    std::string ValueName;
    std::string Help;
    std::function<void()> OnFlag;
    std::function<void(std::string_view)> OnValue;
  };
  void AddCommon();
  const Entry* FindEntry(std::string_view name) const;

  std::string _program;
  std::string _summary;
  std::vector<Entry> _entries;
  RunnerOptions _options;
};

// The longest run --frames and --seconds may ask for: a week, at 60 frames a second for the frames. A run
// of 0 would never reach its limit.
inline constexpr std::uint64_t MaxRunFrames = 7ull * 24 * 3600 * 60;
inline constexpr double MaxRunSeconds = 7.0 * 24 * 3600;

// Number parsing for option handlers; throws UsageError naming the option.
std::uint64_t ParseCount(std::string_view option, std::string_view text);
// A whole number from `least` to `most`.
std::uint64_t ParseCount(std::string_view option, std::string_view text, std::uint64_t least,
                         std::uint64_t most);
// Seconds, 0 or more.
double ParseSeconds(std::string_view option, std::string_view text);
// The length of a run: more than 0 and at most MaxRunSeconds.
double ParseRunSeconds(std::string_view option, std::string_view text);
// "KEY=VALUE" split at the first '='; UsageError naming `option` without one.
std::pair<std::string, std::string> SplitAssignment(std::string_view option, std::string_view text);

// --set NAME=VALUE: overrides one build setting for the run. An unknown name is refused with the list of
// known ones, a value that does not fit the setting's kind with the values it takes.
void AddBuildSettingOption(CommandLine& commandLine);

}  // namespace Engine
