#include "engine/platform/Application.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct AppState {
  std::string Identifier = "com.tarnhollow.engine";
  std::string Version = "0.0.0";
  std::optional<std::filesystem::path> DataDir;
  std::filesystem::path Resolved;
};

AppState& State() {
  static AppState state;
  return state;
}

std::filesystem::path DefaultDataRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return xdg;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share";
  }
  return std::filesystem::temp_directory_path();
}

}  // namespace

void Application::Configure(std::string identifier, std::string version,
                            std::optional<std::filesystem::path> dataDir) {
  AppState& state = State();
  state.Identifier = std::move(identifier);
  state.Version = std::move(version);
  state.DataDir = std::move(dataDir);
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
  if (state.Resolved.empty()) {
    std::filesystem::path path = state.DataDir ? *state.DataDir : DefaultDataRoot() / state.Identifier;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
      throw FileError("cannot create the data directory " + path.string() + ": " + ec.message());
    }
    state.Resolved = std::move(path);
  }
  return state.Resolved;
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
  const RunModules* run = RunModules::CurrentOrNull();
  const QuitRequest* quit = run != nullptr ? run->Find<QuitRequest>() : nullptr;
  return quit != nullptr && quit->Requested;
}

}  // namespace Engine
