#include "kits/base_kit/devices/InstallationIdProvider.h"

#include <uuid/uuid.h>

#include <exception>
#include <stdexcept>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Nrbf.h"

namespace ZNV::Kit::BaseKit {

namespace {

std::string CreateAndStore(const std::filesystem::path& path) {
  std::string id = InstallationIdProvider::NewInstallationId();
  Engine::Files::WriteAtomic(path, Engine::Nrbf::WriteRootString(id));
  return id;
}

}  // namespace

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
  const std::filesystem::path path = InstallationIdFilePath();
  if (!Engine::Files::Exists(path)) {
    _installationId = CreateAndStore(path);
    return;
  }
  try {
    _installationId = Engine::Nrbf::ReadRootString(Engine::Files::ReadAll(path));
    // The id goes out in a header of every ping: a line break would make its own header.
    if (_installationId.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      throw std::runtime_error("the id holds a line break or NUL");
    }
  } catch (const std::exception& e) {
    Engine::Log::Error("The installation id file " + path.string() + " cannot be read (" + e.what() +
                       "); a new installation id replaces it");
    _installationId = CreateAndStore(path);
  }
}

}  // namespace ZNV::Kit::BaseKit
