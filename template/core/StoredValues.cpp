/*
 * Reads a number from a store through one shared template, to which Int and Float pass their
 * converter.
 */
#include "template/core/StoredValues.h"

#include <stdexcept>

#include "engine/serialization/JsonWriter.h"
#include "template/core/DataManagerImpl.h"
#include "template/core/Logger.h"

namespace ZNV::PrototypeTemplate {

namespace {
template <typename Number, typename Read>
Number StoredOrZero(const IDataManager* store, const std::string& key, Read read) {
  // Asking HasData first matters: GetData throws std::out_of_range for a missing key, which the
  // catch below does not take.
  if (store == nullptr || !store->HasData(key)) {
    return Number{0};
  }
  try {
    return read(store->GetData(key));
  } catch (const std::invalid_argument& e) {
    // JSON text shows the refused value in the log: a stored true gives "holds true" and returns
    // 0.
    Engine::JsonWriter held;
    held.Write(store->GetData(key));
    Logger::Log("Key \"" + key + "\" holds " + held.Text() + ": " + e.what() + "; it counts as 0",
                LogLevel::Error, &DataManagerImpl::LogSettings);
    return Number{0};
  }
}
}  // namespace

std::int32_t StoredValues::Int(const IDataManager* store, const std::string& key) {
  return StoredOrZero<std::int32_t>(store, key, DataReaders::ToInt);
}

float StoredValues::Float(const IDataManager* store, const std::string& key) {
  return StoredOrZero<float>(store, key, DataReaders::ToFloat);
}

}  // namespace ZNV::PrototypeTemplate
