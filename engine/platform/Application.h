// Application facts: identifier, version, persistent data directory, quit requests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
 public:
  // Set once by the runner from the executable's build settings and flags.
  static void Configure(std::string identifier, std::string version,
                        std::optional<std::filesystem::path> dataDir);

  static const std::string& Identifier();
  static const std::string& Version();
  // `--data-dir` when given, otherwise $XDG_DATA_HOME/<identifier> when that is an absolute path and can be
  // used, then ~/.local/share/<identifier>. Created on first use; throws FileError saying why when there is
  // none that can be used.
  static const std::filesystem::path& PersistentDataPath();
  // Throws FileError, naming the directory and the reason, unless the data directory can be written.
  static void CheckDataDirectory();
  // The desktop build behaves as the Android build.
  static RuntimePlatform Platform() { return RuntimePlatform::Android; }
  static bool IsEditor() { return false; }

  // Asks the run to end after its frame; every run starts without the request. Quit needs a run.
  static void Quit();
  static bool QuitRequested();
};

}  // namespace Engine
