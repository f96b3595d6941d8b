/*
 * Holds the application's identity and finds a data directory that can be used. Configure fills
 * state that lives as long as the process; PersistentDataPath works the directory out on first use
 * and keeps the result there, and CheckDataDirectory goes further by creating a file in it. The
 * quit request is kept apart, in the current run, so it ends with that run.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct AppState {
  std::string Identifier = "com.tarnhollow.engine";
  std::string Version = "0.0.0";
  std::optional<std::filesystem::path> DataDir;
  // Empty until a directory has been found; later calls return it without testing the directory
  // again.
  std::filesystem::path Resolved;
};

AppState& State() {
  static AppState state;
  return state;
}

// XDG_DATA_HOME when it is an absolute path, then ~/.local/share: never a shared folder such as /tmp that
// another local user could have made first.
std::vector<std::filesystem::path> DataDirCandidates(const std::string& identifier) {
  std::vector<std::filesystem::path> candidates;
  // The specification for this variable wants an absolute path, so a relative or empty value is
  // passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    candidates.push_back(std::filesystem::path(xdg) / identifier);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    candidates.push_back(std::filesystem::path(home) / ".local" / "share" / identifier);
  }
  return candidates;
}

// Makes `path` when missing; the reason it cannot be used, or nothing.
std::optional<std::string> MakeUsable(const std::filesystem::path& path) {
  std::error_code ec;
  // A directory that already exists is no error here, so the same call serves first and later
  // starts. The error_code form reports failure without throwing, which lets the caller go on to
  // another candidate.
  std::filesystem::create_directories(path, ec);
  if (ec) {
    return "cannot create it: " + ec.message();
  }
  if (!std::filesystem::is_directory(path, ec)) {
    return "not a directory";
  }
  return std::nullopt;
}

}  // namespace

void Application::Configure(std::string identifier, std::string version,
                            std::optional<std::filesystem::path> dataDir) {
  AppState& state = State();
  state.Identifier = std::move(identifier);
  state.Version = std::move(version);
  state.DataDir = std::move(dataDir);
  // Forgets the directory found for the earlier identifier or flag, so the next PersistentDataPath
  // looks again. References it returned before now read as an empty path.
  state.Resolved.clear();
}

const std::string& Application::Identifier() {
  return State().Identifier;
}

const std::string& Application::Version() {
  return State().Version;
}

const std::filesystem::path& Application::PersistentDataPath() {
  AppState& state = State();
  if (!state.Resolved.empty()) {
    return state.Resolved;
  }
  if (state.DataDir) {
    // A directory that was given explicitly has no fallback: if it cannot be used this throws, so
    // data does not land somewhere the user did not ask for.
    if (const auto why = MakeUsable(*state.DataDir)) {
      throw FileError("cannot use the data directory " + state.DataDir->string() + ": " + *why);
    }
    state.Resolved = *state.DataDir;
    return state.Resolved;
  }
  std::string reasons;
  // The first usable candidate wins. The reasons for the ones passed over are shown only when all
  // fail.
  for (const std::filesystem::path& candidate : DataDirCandidates(state.Identifier)) {
    const auto why = MakeUsable(candidate);
    if (!why) {
      state.Resolved = candidate;
      return state.Resolved;
    }
    reasons += "; " + candidate.string() + ": " + *why;
  }
  throw FileError("no data directory can be used (XDG_DATA_HOME when absolute, then ~/.local/share" +
                  (reasons.empty() ? std::string(": neither is set") : reasons) +
                  "); give one with --data-dir");
}

void Application::CheckDataDirectory() {
  const std::filesystem::path& path = PersistentDataPath();
  // Creating a file is the one test that holds for read-only mounts and for root alike.
  const std::filesystem::path probe =
      Files::TemporaryNameFor(path / ".write-check", static_cast<long>(::getpid()), 0);
  // O_EXCL makes the open fail if the name is already taken, so the probe cannot open or empty an
  // existing file. The process id in the name keeps processes that check at the same time apart.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw FileError("cannot use the data directory " + path.string() +
                    ": cannot write in it: " + std::strerror(errno));
  }
  ::close(fd);
  ::unlink(probe.c_str());
}

namespace {
struct QuitRequest {
  bool Requested = false;
};
}  // namespace

void Application::Quit() {
  RunModules::Current().Get<QuitRequest>().Requested = true;
}

bool Application::QuitRequested() {
  // Asking is allowed without a run and answers false, while Quit has to have one to store the
  // request in.
  const RunModules* run = RunModules::CurrentOrNull();
  const QuitRequest* quit = run != nullptr ? run->Find<QuitRequest>() : nullptr;
  return quit != nullptr && quit->Requested;
}

}  // namespace Engine
