// The player's level as a save store keeps it, read back at start-up: a value that is no level must not
// stop the game, so it is replaced with 0 in the store and its file.
#pragma once

#include <cstdint>
#include <string>

#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

class SavedLevel {
 public:
  // The level under `key` (DataReaders::ToLevel). When there is none, or what is there is no level (a
  // negative one, one past the int range, a fraction, a text that is no integer), 0 is set under `key` and
  // the store saved, so that the next run finds 0 as well; a value that is no level gets an error line
  // naming the key and what it held (in LevelImpl's log tag).
  static std::int32_t Read(IDataManager& store, const std::string& key);
};

}  // namespace ZNV::PrototypeTemplate
