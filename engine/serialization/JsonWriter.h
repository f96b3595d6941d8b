// The one compact JSON writer: save stores, event payloads and event bodies.
// 32-bit floats take the shortest text that reads back to the same float, also when it is read as a double
// and rounded to a float as JSON readers do, always with a decimal point;
// integers are plain; strings get standard escaping with non-ASCII left as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Value.h"

namespace Engine {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view text);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Float(float value);
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  JsonWriter& Write(const Value& value);
  // Already-serialised JSON, written as it is.
  JsonWriter& Raw(std::string_view json);

  // Key(name) followed by the value.
  template <typename T>
  JsonWriter& Member(std::string_view name, const T& value);

  const std::string& Text() const { return _out; }
  std::string Take() { return std::move(_out); }
  void Reserve(std::size_t bytes) { _out.reserve(bytes); }

  // A JSON string; each sequence of `text` that is not UTF-8 is written as U+FFFD.
  static void AppendEscaped(std::string& out, std::string_view text);
  static void AppendFloat(std::string& out, float value);
  static void AppendDouble(std::string& out, double value);

 private:
  void BeforeValue();

  std::string _out;
  // One entry per open container: true until its first element is written.
  std::vector<bool> _first;
  bool _afterKey = false;
};

template <typename T>
JsonWriter& JsonWriter::Member(std::string_view name, const T& value) {
  Key(name);
  if constexpr (std::is_same_v<T, bool>) {
    return Bool(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Float(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return Double(value);
  } else if constexpr (std::is_integral_v<T>) {
    return Int(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, Value>) {
    return Write(value);
  } else {
    return String(value);
  }
}

}  // namespace Engine
