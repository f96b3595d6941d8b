// The offline event list as an MS-NRBF stream: the .NET formatter's layout of a List<Event> whose events each
// hold an ordered `_fields` Dictionary<string, object> of text, 64-bit integer, boolean or null values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfError.h"
#include "kits/event_kit/Event.h"

namespace ZNV::Kit::EventKit {

// The class and library names of the stored event records.
struct EventListType {
  std::string ClassName = "ZNV.Kit.EventKit.Event";
  std::string LibraryName = "com.znv.kit.event-kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

// A List<Event> as the .NET formatter writes it: capacity grown 4, 8, 16, ... like a list built by Add,
// each event's `_fields` a Dictionary<string, object> with the default string comparer, and equal field
// names written once and referenced afterwards.
std::string WriteEventList(const std::vector<EventPtr>& events, const EventListType& type = {});
std::string WriteEventList(const std::vector<FieldMap>& events, const EventListType& type = {});
// Accepts what WriteEventList writes and what the .NET formatter writes for the same objects, whatever
// their capacities, versions and comparer. The elements must be of the given class; their libraries are
// compared by simple name only. Integer values of narrower kinds read as 64-bit integers.
std::vector<FieldMap> ReadEventList(std::string_view bytes, const EventListType& type = {});

// The two ways ReadEventList reads. The direct reader takes the formatter's record order in one pass and
// gives nothing for a stream laid out otherwise or malformed; the graph reader decodes the whole object graph
// first, takes any arrangement and throws NrbfError saying what is wrong. Where the direct reader gives a
// list, the graph reader gives the same.
std::optional<std::vector<FieldMap>> ReadEventListDirect(std::string_view bytes,
                                                         const EventListType& type = {});
std::vector<FieldMap> ReadEventListThroughGraph(std::string_view bytes, const EventListType& type = {});

}  // namespace ZNV::Kit::EventKit
