#include "kits/base_kit/devices/InstallationIdProvider.h"

#include <uuid/uuid.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Nrbf.h"

namespace ZNV::Kit::BaseKit {

std::filesystem::path InstallationIdProvider::InstallationIdFilePath() {
  return Engine::Application::PersistentDataPath() / "game_event_iid.dat";
}

std::string InstallationIdProvider::NewInstallationId() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  char text[37];
  uuid_unparse_lower(uuid, text);
  return text;
}

InstallationIdProvider::InstallationIdProvider() {
  std::filesystem::path path;
  std::optional<std::string> bytes;
  try {
    path = InstallationIdFilePath();
    bytes = Engine::Files::ReadIfPresent(path);
  } catch (const Engine::FileUnopenable& e) {
    // Not damaged: what is there stays, and this run goes on with an id of its own.
    Fail("The installation id file " + path.string() + " cannot be opened (" + e.what() +
         "); it is left as it is");
    return;
  } catch (const Engine::FileError& e) {
    if (path.empty()) {
      // No data directory to keep the id in.
      Fail(std::string("The installation id cannot be kept (") + e.what() + ")");
      return;
    }
    // Opened but not taken (too large): damaged, and replaced below.
    Engine::Log::Error("The installation id file " + path.string() + " cannot be read (" + e.what() +
                       "); a new installation id replaces it");
  } catch (const std::exception& e) {
    Fail(std::string("The installation id cannot be kept (") + e.what() + ")");
    return;
  }
  if (bytes) {
    try {
      _installationId = Engine::Nrbf::ReadRootString(*bytes);
      // The id goes out in a header of every ping: a line break would make its own header.
      if (_installationId.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::runtime_error("the id holds a line break or NUL");
      }
      return;
    } catch (const std::exception& e) {
      Engine::Log::Error("The installation id file " + path.string() + " cannot be read (" + e.what() +
                         "); a new installation id replaces it");
    }
  }
  _installationId = NewInstallationId();
  try {
    Engine::Files::WriteAtomic(path, Engine::Nrbf::WriteRootString(_installationId));
  } catch (const std::exception& e) {
    Fail("The installation id cannot be stored (" + std::string(e.what()) + ")");
  }
}

void InstallationIdProvider::Fail(const std::string& why) {
  _failure = why;
  if (_installationId.empty()) {
    _installationId = NewInstallationId();
  }
  Engine::Log::Error(why + "; this run uses an id that is not kept");
}

}  // namespace ZNV::Kit::BaseKit
