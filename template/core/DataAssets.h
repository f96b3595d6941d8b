// Authored settings objects ("data assets") loaded from JSON files under the assets directory (build
// setting "AssetsDirectory"): <assets>/<T::AssetFolder>/<name>.json holds one JSON object of scalars.
// Each asset is loaded once per run; every user of the same name shares that one instance.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/app/RuntimeModule.h"
#include "engine/serialization/JsonReader.h"

namespace ZNV::PrototypeTemplate {

// The members of one asset file, with typed readers that name the file and the field on failure.
class DataAssetFields {
 public:
  DataAssetFields(std::string path, Engine::JsonReader::Members members);

  const std::string& Path() const { return _path; }
  std::string GetString(const std::string& field) const;
  std::int32_t GetInt(const std::string& field) const;
  float GetFloat(const std::string& field) const;

 private:
  const Engine::Value& Get(const std::string& field) const;

  std::string _path;
  Engine::JsonReader::Members _members;
};

class DataAssets final : public Engine::RuntimeModule {
 public:
  explicit DataAssets(Engine::Runtime& runtime);

  static std::filesystem::path Directory();
  // Reads <assets>/<folder>/<name>.json; throws Engine::FileError or Engine::JsonError.
  static DataAssetFields Read(const std::string& folder, const std::string& name);

  // The shared instance of asset `name`, made on first use with T(const DataAssetFields&).
  template <typename T>
  static std::shared_ptr<T> Get(const std::string& name) {
    DataAssets& assets = Engine::Runtime::Current().Module<DataAssets>();
    const auto key = std::make_pair(std::type_index(typeid(T)), name);
    if (const auto found = assets._loaded.find(key); found != assets._loaded.end()) {
      return std::static_pointer_cast<T>(found->second);
    }
    auto asset = std::make_shared<T>(Read(T::AssetFolder, name));
    assets._loaded.emplace(key, asset);
    return asset;
  }

 private:
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _loaded;
};

}  // namespace ZNV::PrototypeTemplate
