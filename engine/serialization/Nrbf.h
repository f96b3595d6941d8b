// MS-NRBF (.NET binary formatter) streams of the two shapes the kits store: a root string, and a generic
// list of event records each holding an ordered `_fields` map of string to string, 64-bit integer,
// boolean or null. The reader refuses malformed streams with NrbfError and never allocates without bound.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using FieldValue = std::variant<std::monostate, std::string, std::int64_t, bool>;
using FieldMap = std::vector<std::pair<std::string, FieldValue>>;

// The class and library names of the stored event records.
struct EventListType {
  std::string ClassName = "ZNV.Kit.EventKit.Event";
  std::string LibraryName = "com.znv.kit.event-kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

std::string WriteRootString(std::string_view value);
std::string ReadRootString(std::string_view bytes);

std::string WriteEventList(const std::vector<FieldMap>& events, const EventListType& type = {});
std::vector<FieldMap> ReadEventList(std::string_view bytes);

}  // namespace Engine::Nrbf
