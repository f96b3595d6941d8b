/*
 * Reads a level and repairs the store on the way: a usable value is returned untouched, while a
 * missing or unusable one ends in the same write of 0. A missing key is not logged.
 */
#include "template/services/SavedLevel.h"

#include <optional>

#include "engine/serialization/JsonWriter.h"
#include "template/services/LevelImpl.h"

namespace ZNV::PrototypeTemplate {

std::int32_t SavedLevel::Read(IDataManager& store, const std::string& key) {
  if (store.HasData(key)) {
    if (const std::optional<std::int32_t> level = DataReaders::ToLevel(store.GetData(key))) {
      return *level;
    }
    // Taken as JSON text here, before SetData below replaces the value being reported.
    Engine::JsonWriter held;
    held.Write(store.GetData(key));
    Logger::Log(
        "Key \"" + key + "\" holds " + held.Text() +
            ", which is no level (a whole number from 0 to 2147483647): starting at level 0, saved as 0",
        LogLevel::Error, &LevelImpl::LogSettings);
  }
  store.SetData(key, Engine::Value(std::int32_t{0}));
  store.SaveData();
  return 0;
}

}  // namespace ZNV::PrototypeTemplate
