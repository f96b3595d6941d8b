// A named JSON key/value store on the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/serialization/Value.h"

namespace ZNV::PrototypeTemplate {

// OnDataSet(key, data)
using DataManagerSet = Engine::Event<const std::string&, const Engine::Value&>;

class IDataManager {
 public:
  virtual ~IDataManager() = default;

  // Raised after every SetData with the key and the value stored.
  virtual DataManagerSet& OnDataSet() = 0;
  // Whether `key` holds a value.
  virtual bool HasData(const std::string& key) const = 0;
  // The value at `key`; std::out_of_range when there is none (ask HasData first).
  virtual const Engine::Value& GetData(const std::string& key) const = 0;
  // Puts `data` at `key`, in memory only; a null value is refused ("Object is null").
  virtual void SetData(const std::string& key, Engine::Value data) = 0;
  // Removes `key`; std::out_of_range when there is none.
  virtual void RemoveData(const std::string& key) = 0;
  // Writes every key to the store's file. Nothing reaches the file before this call.
  virtual void SaveData() = 0;
  // Deletes the file; the values in memory stay.
  virtual void DeleteSave() = 0;
};

// Readers of stored values: after a reload every integer is 64-bit and every fraction a double, so
// each reader converts. Throws std::invalid_argument for a value of another kind (a boolean is not a
// number).
class DataReaders {
 public:
  // Any number; a fraction rounds to the nearest integer, ties to even.
  static int ToInt(const Engine::Value& value);
  // Any number, rounded to the nearest float; a finite one that rounds past the float range is refused.
  // Every finite float the store writes reads back as the same float (-0.0 included).
  static float ToFloat(const Engine::Value& value);
  // A boolean, or a number read as true when non-zero.
  static bool ToBool(const Engine::Value& value);
  // A level as a store may hold it: a whole number from 0 to the int range, as an integer, a whole float
  // (4.0, as the store writes a float) or a decimal text ("4"). Empty for anything else: a negative level,
  // one past the int range, a fraction, a boolean.
  static std::optional<std::int32_t> ToLevel(const Engine::Value& value);
};

}  // namespace ZNV::PrototypeTemplate
