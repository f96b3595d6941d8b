// MS-NRBF (.NET binary formatter) streams of the two shapes the kits store: a root string, and a generic
// list of event records each holding an ordered `_fields` map of string to string, 64-bit integer,
// boolean or null. The reader refuses malformed streams with NrbfError and never allocates without bound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfFieldMap.h"

namespace Engine::Nrbf {

// The class and library names of the stored event records.
struct EventListType {
  std::string ClassName = "ZNV.Kit.EventKit.Event";
  std::string LibraryName = "com.znv.kit.event-kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

// A stream whose root object is the string: 60 bytes for a 36-character ASCII value.
std::string WriteRootString(std::string_view value);
// Refuses a stream whose root is not a string (a null root included).
std::string ReadRootString(std::string_view bytes);

// A List<Event> as the .NET formatter writes it: capacity grown 4, 8, 16, ... like a list built by Add,
// each event's `_fields` a Dictionary<string, object> with the default string comparer, and equal field
// names written once and referenced afterwards.
std::string WriteEventList(const std::vector<FieldMap>& events, const EventListType& type = {});
// Accepts what WriteEventList writes and what the .NET formatter writes for the same objects, whatever
// their capacities, versions and comparer. The elements must be of the given class; their libraries are
// compared by simple name only. Integer values of narrower kinds read as 64-bit integers.
std::vector<FieldMap> ReadEventList(std::string_view bytes, const EventListType& type = {});

}  // namespace Engine::Nrbf
