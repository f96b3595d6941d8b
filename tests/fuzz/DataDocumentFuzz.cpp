// Any text is either parsed or refused with DataError. A parsed document, read everywhere as every
// type, answers each read with a value or a DataError, and once every member is read no key is unknown.
// Kind() must agree with the typed readers: walking an object or array by its kind never throws.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/serialization/DataDocument.h"

using namespace Engine;

namespace {

template <typename F>
void Try(F&& read) {
  try {
    read();
  } catch (const DataError&) {
  }
}

void ReadEverywhere(const DataValue& value) {
  if (value.Kind() == DataKind::Object) {
    for (const auto& [key, member] : value.Object().Members()) {
      ReadEverywhere(member);
    }
  }
  if (value.Kind() == DataKind::Array) {
    for (const DataValue element : value.Array()) {
      ReadEverywhere(element);
    }
  }
  Try([&] { value.Float({-1, 1}); });
  Try([&] { value.Int({0, 9}); });
  Try([&] { value.Bool(); });
  Try([&] { value.String(); });
  Try([&] { value.Vec3(); });
  Try([&] { value.Rgba(); });
  Try([&] { value.Array({1, 2}).At(3); });
  Try([&] { (void)value.Path(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<DataDocument> document;
  try {
    document = DataDocument::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
  } catch (const DataError&) {
    return 0;
  }
  ReadEverywhere(document->Root());
  try {
    document->RejectUnreadKeys();
  } catch (const DataError&) {
    std::abort();
  }
  return 0;
}
