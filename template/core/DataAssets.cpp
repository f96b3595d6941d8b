#include "template/core/DataAssets.h"

#include <stdexcept>

#include "engine/platform/BuildSettings.h"
#include "engine/platform/Files.h"
#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

DataAssetFields::DataAssetFields(std::string path, Engine::JsonReader::Members members)
    : _path(std::move(path)), _members(std::move(members)) {}

const Engine::Value& DataAssetFields::Get(const std::string& field) const {
  for (const auto& [name, value] : _members) {
    if (name == field && !Engine::IsNull(value)) {
      return value;
    }
  }
  throw std::out_of_range("The asset " + _path + " has no field \"" + field + "\"");
}

std::string DataAssetFields::GetString(const std::string& field) const {
  if (const auto* text = std::get_if<std::string>(&Get(field))) {
    return *text;
  }
  throw std::invalid_argument("The field \"" + field + "\" of the asset " + _path + " is not a string");
}

std::int32_t DataAssetFields::GetInt(const std::string& field) const {
  const Engine::Value& value = Get(field);
  if (!std::holds_alternative<std::int64_t>(value)) {
    throw std::invalid_argument("The field \"" + field + "\" of the asset " + _path + " is not an integer");
  }
  return DataReaders::ToInt(value);
}

float DataAssetFields::GetFloat(const std::string& field) const {
  const Engine::Value& value = Get(field);
  if (!Engine::IsNumber(value)) {
    throw std::invalid_argument("The field \"" + field + "\" of the asset " + _path + " is not a number");
  }
  return DataReaders::ToFloat(value);
}

DataAssets::DataAssets(Engine::Runtime& runtime) {
  (void)runtime;
}

std::filesystem::path DataAssets::Directory() {
  return Engine::BuildSettings::Get("AssetsDirectory");
}

DataAssetFields DataAssets::Read(const std::string& folder, const std::string& name) {
  const std::filesystem::path path = Directory() / folder / (name + ".json");
  return DataAssetFields(path.string(), Engine::JsonReader::ParseObject(Engine::Files::ReadAll(path)));
}

}  // namespace ZNV::PrototypeTemplate
