// Numbers a template service reads back from its store when it starts. A value that cannot be read counts
// as 0, like a missing key, with an error line naming the key: one damaged number must not stop the
// start-up of whatever reads it.
#pragma once

#include <cstdint>
#include <string>

#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

class StoredValues {
 public:
  // The integer stored under `key`; 0 when there is no store, nothing under the key, or no int there.
  static std::int32_t Int(const IDataManager* store, const std::string& key);
  // The float stored under `key`, with the same rules.
  static float Float(const IDataManager* store, const std::string& key);
};

}  // namespace ZNV::PrototypeTemplate
