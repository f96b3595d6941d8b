/*
 * Reads members of an object by key and records each request for the later check of unread keys.
 * Every look-up by key goes through Member. Get fails on a missing key and Find returns nothing,
 * and the typed readers build on these two: without a fallback the key is required, with one it is
 * optional.
 */
#include "engine/serialization/DataObject.h"

#include <algorithm>

#include "engine/serialization/DataNode.h"

namespace Engine {

// Records the key even when the object lacks it, so that optional keys also appear in the
// "expected one of" list. The marks are mutable fields of the shared node, so copies of this
// cursor see them too.
const DataNode* DataObject::Member(std::string_view key) const {
  if (std::find(_node->Asked.begin(), _node->Asked.end(), key) == _node->Asked.end()) {
    _node->Asked.emplace_back(key);
  }
  for (const DataNode& child : _node->Children) {
    if (child.Key == key) {
      child.Read = true;
      return &child;
    }
  }
  return nullptr;
}

// Asking counts as reading: a member tested only with Has is no longer reported as unknown.
bool DataObject::Has(std::string_view key) const {
  return Member(key) != nullptr;
}

DataValue DataObject::Get(std::string_view key) const {
  const DataNode* member = Member(key);
  if (member == nullptr) {
    Fail("missing key \"" + std::string(key) + "\"");
  }
  return DataValue(_tree, member);
}

std::optional<DataValue> DataObject::Find(std::string_view key) const {
  const DataNode* member = Member(key);
  if (member == nullptr) {
    return std::nullopt;
  }
  return DataValue(_tree, member);
}

// For objects whose keys are data. Marks each member as read but adds nothing to Asked, since no
// particular key was expected.
std::vector<std::pair<std::string, DataValue>> DataObject::Members() const {
  std::vector<std::pair<std::string, DataValue>> members;
  members.reserve(_node->Children.size());
  for (const DataNode& child : _node->Children) {
    child.Read = true;
    members.emplace_back(child.Key, DataValue(_tree, &child));
  }
  return members;
}

std::size_t DataObject::Size() const {
  return _node->Children.size();
}

float DataObject::Float(std::string_view key, DataRange range) const {
  return Get(key).Float(range);
}

// The fallback replaces only a missing key. A present value, null included, goes to the typed
// reader with the range, while the fallback itself is returned without a range check.
float DataObject::Float(std::string_view key, float fallback, DataRange range) const {
  const std::optional<DataValue> value = Find(key);
  return value ? value->Float(range) : fallback;
}

int DataObject::Int(std::string_view key, DataIntRange range) const {
  return Get(key).Int(range);
}

int DataObject::Int(std::string_view key, int fallback, DataIntRange range) const {
  const std::optional<DataValue> value = Find(key);
  return value ? value->Int(range) : fallback;
}

bool DataObject::Bool(std::string_view key) const {
  return Get(key).Bool();
}

bool DataObject::Bool(std::string_view key, bool fallback) const {
  const std::optional<DataValue> value = Find(key);
  return value ? value->Bool() : fallback;
}

std::string DataObject::String(std::string_view key) const {
  return Get(key).String();
}

std::string DataObject::String(std::string_view key, std::string fallback) const {
  const std::optional<DataValue> value = Find(key);
  // The fallback is this function's own copy, so it can be moved out.
  return value ? value->String() : std::move(fallback);
}

DataObject DataObject::Object(std::string_view key) const {
  return Get(key).Object();
}

// The size limits go to the value's own Array reader; only the missing key is handled here.
DataArray DataObject::Array(std::string_view key, DataSize size) const {
  return Get(key).Array(size);
}

Vector3 DataObject::Vec3(std::string_view key) const {
  return Get(key).Vec3();
}

Vector3 DataObject::Vec3(std::string_view key, Vector3 fallback) const {
  const std::optional<DataValue> value = Find(key);
  return value ? value->Vec3() : fallback;
}

Color DataObject::Rgba(std::string_view key) const {
  return Get(key).Rgba();
}

Color DataObject::Rgba(std::string_view key, Color fallback) const {
  const std::optional<DataValue> value = Find(key);
  return value ? value->Rgba() : fallback;
}

}  // namespace Engine
