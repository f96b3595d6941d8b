// A cursor to an object of an authored data document: its members by key, with typed shortcuts for
// required fields and for optional ones that fall back to a default when the key is absent (a present
// key of the wrong type is still an error). Every key asked for is remembered, so that
// DataDocument::RejectUnreadKeys can name a key no code read and list the keys that were expected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataValue.h"

namespace Engine {

class DataObject : public DataCursor {
 public:
  // Whether the key is present. Asking for a key in any way counts as reading it.
  bool Has(std::string_view key) const;
  // The value of a required key; throws DataError when it is missing.
  DataValue Get(std::string_view key) const;
  // The value of an optional key.
  std::optional<DataValue> Find(std::string_view key) const;
  // Every member in file order, all counted as read: for objects whose keys are names, such as presets.
  std::vector<std::pair<std::string, DataValue>> Members() const;
  std::size_t Size() const;

  float Float(std::string_view key, DataRange range = {}) const;
  float Float(std::string_view key, float fallback, DataRange range = {}) const;
  int Int(std::string_view key, DataIntRange range = {}) const;
  int Int(std::string_view key, int fallback, DataIntRange range = {}) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string fallback) const;
  DataObject Object(std::string_view key) const;
  DataArray Array(std::string_view key, DataSize size = {}) const;
  Vector3 Vec3(std::string_view key) const;
  Vector3 Vec3(std::string_view key, Vector3 fallback) const;
  Color Rgba(std::string_view key) const;
  Color Rgba(std::string_view key, Color fallback) const;

  template <typename Names>
  auto Enum(std::string_view key, const Names& names) const {
    return Get(key).Enum(names);
  }
  template <typename Names, typename E>
  E Enum(std::string_view key, const Names& names, E fallback) const {
    const std::optional<DataValue> value = Find(key);
    return value ? value->Enum(names) : fallback;
  }

 private:
  friend class DataValue;
  using DataCursor::DataCursor;

  const DataNode* Member(std::string_view key) const;
};

}  // namespace Engine
