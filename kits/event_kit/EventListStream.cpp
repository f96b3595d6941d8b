#include "kits/event_kit/EventListStream.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <unordered_map>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfTypeNames.h"
#include "engine/serialization/NrbfWriter.h"

namespace ZNV::Kit::EventKit {

using namespace Engine::Nrbf;

namespace {

std::string SystemType(std::string_view name) {
  return fmt::format("{}, {}", name, SystemLibrary);
}

const std::string& DictionaryType() {
  static const std::string name =
      fmt::format("{}[[{}],[{}]]", DictionaryBase, SystemType("System.String"), SystemType("System.Object"));
  return name;
}
const std::string& ComparerType() {
  static const std::string name =
      fmt::format("System.Collections.Generic.GenericEqualityComparer`1[[{}]]", SystemType("System.String"));
  return name;
}
const std::string& PairType() {
  static const std::string name =
      fmt::format("{}[[{}],[{}]]", PairBase, SystemType("System.String"), SystemType("System.Object"));
  return name;
}

// The bucket count a .NET dictionary copied from n entries has: the first of its primes that is >= n.
std::int32_t HashSize(std::size_t n) {
  static constexpr std::array<std::int32_t, 72> Primes{
      3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
      107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
      919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
      7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
      52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
      389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
      2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (std::int32_t p : Primes) {
    if (static_cast<std::size_t>(p) >= n) {
      return p;
    }
  }
  auto isPrime = [](std::size_t c) {
    for (std::size_t d = 3; d * d <= c; d += 2) {
      if (c % d == 0) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t c = n | 1;; c += 2) {
    if (isPrime(c) && (c - 1) % 101 != 0) {
      return static_cast<std::int32_t>(c);
    }
  }
}

// Writes the list, its array, the events, their dictionaries, the shared comparer and the pair arrays, in
// the order the .NET formatter takes their ids.
class EventListWriter {
 public:
  EventListWriter(const std::vector<FieldMap>& events, const EventListType& type)
      : _events(events), _type(type) {}

  std::string Write() {
    constexpr std::int32_t ListId = 1, LibraryId = 2, ItemsId = 3;
    const auto size = static_cast<std::int32_t>(_events.size());
    const std::int32_t capacity =
        size == 0 ? 0 : std::max<std::int32_t>(4, static_cast<std::int32_t>(std::bit_ceil(_events.size())));
    _next = ItemsId + 1;
    const std::int32_t firstEventId = _next;
    _next += size;
    const std::int32_t firstDictionaryId = _next;
    _next += size;

    _out.Header();
    _out.U8(12);
    _out.I32(LibraryId);
    _out.Text(_type.LibraryName);

    _out.U8(4);
    _out.I32(ListId);
    _out.Text(fmt::format("{}[[{}, {}]]", ListBase, _type.ClassName, _type.LibraryName));
    _out.I32(3);
    _out.Text("_items");
    _out.Text("_size");
    _out.Text("_version");
    _out.U8(4);
    _out.U8(0);
    _out.U8(0);
    _out.Text(_type.ClassName + "[]");
    _out.I32(LibraryId);
    _out.U8(8);
    _out.U8(8);
    _out.Reference(ItemsId);
    _out.I32(size);
    _out.I32(size);

    _out.U8(7);
    _out.I32(ItemsId);
    _out.U8(0);
    _out.I32(1);
    _out.I32(capacity);
    _out.U8(4);
    _out.Text(_type.ClassName);
    _out.I32(LibraryId);
    for (std::int32_t i = 0; i < size; ++i) {
      _out.Reference(firstEventId + i);
    }
    _out.Nulls(static_cast<std::size_t>(capacity - size));

    for (std::int32_t i = 0; i < size; ++i) {
      if (i == 0) {
        _out.U8(5);
        _out.I32(firstEventId);
        _out.Text(_type.ClassName);
        _out.I32(1);
        _out.Text("_fields");
        _out.U8(3);
        _out.Text(DictionaryType());
        _out.I32(LibraryId);
      } else {
        _out.U8(1);
        _out.I32(firstEventId + i);
        _out.I32(firstEventId);
      }
      _out.Reference(firstDictionaryId + i);
    }

    std::vector<std::size_t> pairArrays;
    for (std::int32_t i = 0; i < size; ++i) {
      const FieldMap& fields = _events[static_cast<std::size_t>(i)];
      WriteDictionaryHead(firstDictionaryId + i, !fields.empty());
      _out.I32(static_cast<std::int32_t>(fields.size()));
      if (_comparerId == 0) {
        _comparerId = _next++;
      }
      _out.Reference(_comparerId);
      _out.I32(fields.empty() ? 0 : HashSize(fields.size()));
      if (!fields.empty()) {
        _out.Reference(_next++);
        pairArrays.push_back(static_cast<std::size_t>(i));
      }
    }

    if (_comparerId != 0) {
      _out.U8(4);
      _out.I32(_comparerId);
      _out.Text(ComparerType());
      _out.I32(0);
    }
    std::int32_t arrayId = _comparerId + 1;
    for (std::size_t index : pairArrays) {
      WritePairs(arrayId++, _events[index]);
    }
    _out.U8(11);
    return _out.Take();
  }

 private:
  // A dictionary that never held an entry has no KeyValuePairs member, so its metadata differs.
  void WriteDictionaryHead(std::int32_t id, bool withPairs) {
    std::int32_t& metadataId = withPairs ? _dictionaryWithPairs : _dictionaryWithoutPairs;
    if (metadataId != 0) {
      _out.U8(1);
      _out.I32(id);
      _out.I32(metadataId);
      return;
    }
    metadataId = id;
    _out.U8(4);
    _out.I32(id);
    _out.Text(DictionaryType());
    _out.I32(withPairs ? 4 : 3);
    _out.Text("Version");
    _out.Text("Comparer");
    _out.Text("HashSize");
    if (withPairs) {
      _out.Text("KeyValuePairs");
    }
    _out.U8(0);
    _out.U8(3);
    _out.U8(0);
    if (withPairs) {
      _out.U8(3);
    }
    _out.U8(8);
    _out.Text(ComparerType());
    _out.U8(8);
    if (withPairs) {
      _out.Text(PairType() + "[]");
    }
  }

  void WritePairs(std::int32_t id, const FieldMap& fields) {
    _out.U8(7);
    _out.I32(id);
    _out.U8(0);
    _out.I32(1);
    _out.I32(static_cast<std::int32_t>(fields.size()));
    _out.U8(3);
    _out.Text(PairType());
    for (const auto& [name, value] : fields) {
      const std::int32_t pairId = -(_next++);
      if (_pairMetadataId == 0) {
        _pairMetadataId = pairId;
        _out.U8(4);
        _out.I32(pairId);
        _out.Text(PairType());
        _out.I32(2);
        _out.Text("key");
        _out.Text("value");
        _out.U8(1);
        _out.U8(2);
      } else {
        _out.U8(1);
        _out.I32(pairId);
        _out.I32(_pairMetadataId);
      }
      auto [it, fresh] = _names.try_emplace(name, _next);
      if (fresh) {
        _out.U8(6);
        _out.I32(_next++);
        _out.Text(name);
      } else {
        _out.Reference(it->second);
      }
      WriteValue(value);
    }
  }

  void WriteValue(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      _out.U8(6);
      _out.I32(_next++);
      _out.Text(*text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      _out.U8(8);
      _out.U8(static_cast<std::uint8_t>(PrimitiveType::Int64));
      _out.I64(*number);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
      _out.U8(8);
      _out.U8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
      _out.U8(*flag ? 1 : 0);
    } else {
      _out.U8(10);
    }
  }

  const std::vector<FieldMap>& _events;
  const EventListType& _type;
  Writer _out;
  std::int32_t _next = 1;
  std::int32_t _comparerId = 0;
  std::int32_t _dictionaryWithPairs = 0;
  std::int32_t _dictionaryWithoutPairs = 0;
  std::int32_t _pairMetadataId = 0;
  std::unordered_map<std::string, std::int32_t> _names;
};

[[noreturn]] void Refuse(std::string_view what) {
  throw NrbfError(fmt::format("invalid event list: {}", what));
}

std::string_view SimpleName(std::string_view library) {
  return library.substr(0, library.find(','));
}

}  // namespace

std::string WriteEventList(const std::vector<FieldMap>& events, const EventListType& type) {
  return EventListWriter(events, type).Write();
}

std::vector<FieldMap> ReadEventList(std::string_view bytes, const EventListType& type) {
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
  std::uint64_t budget = graph.CopyBudget();
  const ClassInfo* eventClass = nullptr;
  const ClassInfo* mapClass = nullptr;
  for (const Slot& slot : items) {
    auto what = [&events] { return fmt::format("event {}", events.size()); };
    const ClassObject* event = nullptr;
    if (const auto* eventRef = std::get_if<Reference>(&slot)) {
      event = std::get_if<ClassObject>(&graph.Get(eventRef->Id));
    }
    if (event == nullptr) {
      event = &Expect<ClassObject>(graph, slot, what(), "an event");
    }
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

}  // namespace ZNV::Kit::EventKit
