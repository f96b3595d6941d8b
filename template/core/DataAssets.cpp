/*
 * Turns a folder and an asset name into a file under the asset root and parses it, reading the
 * disk on each call.
 */
#include "template/core/DataAssets.h"

#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"

namespace ZNV::PrototypeTemplate {

DataAssets::DataAssets(Engine::Runtime& runtime) {
  (void)runtime;
}

std::filesystem::path DataAssets::Directory() {
  return Engine::Assets::Root();
}

Engine::DataDocument DataAssets::Read(const std::string& folder, const std::string& name) {
  // Used twice: joined to the root it locates the file, and alone it labels errors.
  const std::string file = folder + "/" + name + ".json";
  return Engine::DataDocument::Parse(Engine::Files::ReadAll(Directory() / file), file);
}

}  // namespace ZNV::PrototypeTemplate
