// A save file's text as the store reads it. Any text is either read or refused with JsonError, and text
// that nlohmann-json takes as an object is always read, every member readable. Each value read answers
// every typed reader with a value or std::invalid_argument. What was read, written again by the store's
// writer, reads back the same; every float a reader gives is written and read back as itself.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"
#include "template/core/IDataManager.h"

using Engine::JsonReader;
using ZNV::PrototypeTemplate::DataReaders;

namespace {

template <typename F>
auto Try(F&& read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

void ReadEveryWay(const Engine::Value& value) {
  Try([&] { return DataReaders::ToInt(value); });
  Try([&] { return DataReaders::ToBool(value); });
  (void)DataReaders::ToLevel(value);
  if (const auto f = Try([&] { return DataReaders::ToFloat(value); })) {
    std::string text = R"({"f":)";
    Engine::JsonWriter::AppendFloat(text, *f);
    text += '}';
    const JsonReader::Members again = JsonReader::ParseObject(text);
    Require(again.size() == 1);
    if (std::isfinite(*f)) {
      Require(std::bit_cast<std::uint32_t>(DataReaders::ToFloat(again[0].second)) ==
              std::bit_cast<std::uint32_t>(*f));
    } else {
      Require(Engine::IsNull(again[0].second));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonReader::ObjectRead read;
  try {
    read = JsonReader::ReadObject(text);
  } catch (const Engine::JsonError&) {
    // Refused: then nlohmann-json refuses it too, unless it nests deeper than the reader allows.
    bool nestsTooDeep = false;
    try {
      JsonReader::CheckDepth(text);
    } catch (const Engine::JsonError&) {
      nestsTooDeep = true;
    }
    Require(nestsTooDeep || !nlohmann::json::accept(text.begin(), text.end()) ||
            !nlohmann::json::parse(text.begin(), text.end()).is_object());
    return 0;
  }
  if (nlohmann::json::accept(text.begin(), text.end())) {
    Require(read.Unreadable.empty());
    Require(read.Readable.size() == nlohmann::json::parse(text.begin(), text.end()).size());
  }
  Engine::JsonWriter writer;
  writer.BeginObject();
  for (const auto& [key, value] : read.Readable) {
    ReadEveryWay(value);
    writer.Key(key).Write(value);
  }
  writer.EndObject();
  const JsonReader::ObjectRead again = JsonReader::ReadObject(writer.Text());
  Require(again.Unreadable.empty());
  Require(again.Readable == read.Readable);
  return 0;
}
