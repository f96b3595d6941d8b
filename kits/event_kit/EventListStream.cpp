/*
 * Turns events into the serialized list and back. Writing gathers pointers to the field maps and
 * leaves the encoding to EventListWriter. Reading tries the single-pass reader first and, when
 * that gives nothing, parses the same bytes again as an object graph, so errors in the data are
 * reported by the second path.
 */
#include "kits/event_kit/EventListStream.h"

#include <fmt/format.h>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfTypeNames.h"
#include "kits/event_kit/EventListReader.h"
#include "kits/event_kit/EventListWriter.h"

namespace ZNV::Kit::EventKit {

using namespace Engine::Nrbf;

namespace {

[[noreturn]] void Refuse(std::string_view what) {
  throw NrbfError(fmt::format("invalid event list: {}", what));
}

// Keeps the part before the first comma, so versions and cultures of a library do not matter in
// comparisons.
std::string_view SimpleName(std::string_view library) {
  return library.substr(0, library.find(','));
}

}  // namespace

std::string WriteEventList(const std::vector<EventPtr>& events, const EventListType& type) {
  std::vector<const FieldMap*> maps;
  maps.reserve(events.size());
  // Only addresses are gathered, so the events must stay alive and unchanged until Write returns.
  // Each pointer is dereferenced and must not be null.
  for (const EventPtr& event : events) {
    maps.push_back(&event->Fields());
  }
  return EventListWriter(maps, type).Write();
}

std::string WriteEventList(const std::vector<FieldMap>& events, const EventListType& type) {
  std::vector<const FieldMap*> maps;
  maps.reserve(events.size());
  for (const FieldMap& fields : events) {
    maps.push_back(&fields);
  }
  return EventListWriter(maps, type).Write();
}

std::vector<FieldMap> ReadEventListThroughGraph(std::string_view bytes, const EventListType& type) {
  Graph graph = Graph::Parse(bytes);
  graph.CheckAcyclic();
  const Object& root = graph.Get(graph.RootId());
  const auto* list = std::get_if<ClassObject>(&root);
  if (list == nullptr) {
    Refuse(fmt::format("the root object is {}, not a list", Describe(root)));
  }
  auto generic = SplitGenericName(list->Name());
  if (!generic || generic->Base != ListBase || generic->Arguments.size() != 1) {
    Refuse(fmt::format("the root object is a {}, not a generic list", list->Name()));
  }
  if (generic->Arguments[0] != type.ClassName) {
    Refuse(fmt::format("the list holds {}, not {}", generic->Arguments[0], type.ClassName));
  }
  const std::vector<Slot> items = ReadListItems(graph, *list);
  std::vector<FieldMap> events;
  events.reserve(items.size());
  // Declared outside the loop, so the same budget variable goes to the dictionary of each event.
  std::uint64_t budget = graph.CopyBudget();
  const ClassInfo* eventClass = nullptr;
  const ClassInfo* mapClass = nullptr;
  for (const Slot& slot : items) {
    // Every turn adds one map, so the size is the index of the event in hand. The text is built
    // only when called.
    auto what = [&events] { return fmt::format("event {}", events.size()); };
    const ClassObject* event = nullptr;
    if (const auto* eventRef = std::get_if<Reference>(&slot)) {
      event = std::get_if<ClassObject>(&graph.Get(eventRef->Id));
    }
    // Ordinary events skip this call and the label it needs; only a slot that does not refer to a
    // class object gets here.
    if (event == nullptr) {
      event = &Expect<ClassObject>(graph, slot, what(), "an event");
    }
    // Events sharing one class description are checked once; a new description pointer triggers
    // the check again.
    if (event->Info.get() != eventClass) {
      if (event->Name() != type.ClassName ||
          SimpleName(event->Info->Library) != SimpleName(type.LibraryName)) {
        Refuse(fmt::format("{} is a {} of library {}", what(), event->Name(), event->Info->Library));
      }
      eventClass = event->Info.get();
    }
    const auto* ref = std::get_if<Reference>(&event->RequireMember("_fields"));
    if (ref == nullptr) {
      Refuse(fmt::format("{} has no field map", what()));
    }
    const auto* map = std::get_if<ClassObject>(&graph.Get(ref->Id));
    // The same shortcut for dictionaries. A null map always enters, and its missing name leads to
    // the refusal.
    if (map == nullptr || map->Info.get() != mapClass) {
      auto mapName = map != nullptr ? SplitGenericName(map->Name()) : std::nullopt;
      if (!mapName || mapName->Base != DictionaryBase || mapName->Arguments.size() != 2 ||
          mapName->Arguments[0] != "System.String" || mapName->Arguments[1] != "System.Object") {
        Refuse(fmt::format("the field map of {} is not a Dictionary<string, object>", what()));
      }
      mapClass = map->Info.get();
    }
    events.push_back(ReadStringDictionary(graph, ref->Id, budget));
  }
  return events;
}

std::optional<std::vector<FieldMap>> ReadEventListDirect(std::string_view bytes, const EventListType& type) {
  return EventListReader(bytes, type).Read();
}

std::vector<FieldMap> ReadEventList(std::string_view bytes, const EventListType& type) {
  // An empty list is still a result and returns here; only a missing one leads to the graph.
  if (auto events = ReadEventListDirect(bytes, type)) {
    return std::move(*events);
  }
  return ReadEventListThroughGraph(bytes, type);
}

}  // namespace ZNV::Kit::EventKit
