// Authored data loaded from JSON files under the asset root (Engine::Assets::Root()):
// <assets>/<folder>/<name>.json holds one JSON object, nested as deep as the data needs. Read gives the
// parsed document, whose errors name the file as "<folder>/<name>.json"; Get keeps one shared instance
// of a settings object ("data asset") per type and name for the run.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/run/RuntimeModule.h"
#include "engine/serialization/DataDocument.h"

namespace ZNV::PrototypeTemplate {

class DataAssets final : public Engine::RuntimeModule {
 public:
  explicit DataAssets(Engine::Runtime& runtime);

  static std::filesystem::path Directory();
  // Reads and parses <assets>/<folder>/<name>.json; throws Engine::FileError or Engine::DataError.
  static Engine::DataDocument Read(const std::string& folder, const std::string& name);

  // The shared instance of asset `name`, made on first use with T(const Engine::DataObject&) from the
  // file's root object; a key the constructor never asked for is an Engine::DataError.
  template <typename T>
  static std::shared_ptr<T> Get(const std::string& name) {
    DataAssets& assets = Engine::Runtime::Current().Module<DataAssets>();
    const auto key = std::make_pair(std::type_index(typeid(T)), name);
    if (const auto found = assets._loaded.find(key); found != assets._loaded.end()) {
      return std::static_pointer_cast<T>(found->second);
    }
    auto asset = Read(T::AssetFolder, name).Read([](const Engine::DataObject& root) {
      return std::make_shared<T>(root);
    });
    assets._loaded.emplace(key, asset);
    return asset;
  }

 private:
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _loaded;
};

}  // namespace ZNV::PrototypeTemplate
