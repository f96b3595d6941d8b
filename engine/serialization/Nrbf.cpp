#include "engine/serialization/Nrbf.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <unordered_map>
#include <unordered_set>

#include "engine/serialization/NrbfGraph.h"

namespace Engine::Nrbf {

namespace {

constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view ListBase = "System.Collections.Generic.List`1";
constexpr std::string_view DictionaryBase = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view PairBase = "System.Collections.Generic.KeyValuePair`2";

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

class Output {
 public:
  void U8(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
  void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
  void I64(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v), 8); }
  void Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    _out.append(s);
  }
  void Header() {
    U8(0);
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
  }
  void Reference(std::int32_t id) {
    U8(9);
    I32(id);
  }
  void Nulls(std::size_t n) {
    if (n == 1) {
      U8(10);
    } else if (n >= 2 && n <= 255) {
      U8(13);
      U8(static_cast<std::uint8_t>(n));
    } else if (n > 255) {
      U8(14);
      I32(static_cast<std::int32_t>(n));
    }
  }
  std::string Take() { return std::move(_out); }

 private:
  void Fixed(std::uint64_t v, int bytes) {
    char buffer[8];
    for (int i = 0; i < bytes; ++i) {
      buffer[i] = static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    _out.append(buffer, static_cast<std::size_t>(bytes));
  }
  std::string _out;
};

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
  Output _out;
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

const char* Describe(const Object& object) {
  if (std::holds_alternative<StringObject>(object)) {
    return "a string";
  }
  return std::holds_alternative<ArrayObject>(object) ? "an array" : "a class object";
}

const Object& Referenced(const Graph& graph, const Slot& slot, std::string_view what) {
  const auto* ref = std::get_if<Reference>(&slot);
  if (ref == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: {} is {}, not an object", what,
                                std::holds_alternative<std::monostate>(slot) ? "null" : "a primitive value"));
  }
  return graph.Get(ref->Id);
}

template <typename T>
const T& Expect(const Graph& graph, const Slot& slot, std::string_view what, std::string_view kind) {
  const Object& object = Referenced(graph, slot, what);
  const auto* typed = std::get_if<T>(&object);
  if (typed == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: {} is {}, not {}", what, Describe(object), kind));
  }
  return *typed;
}

const Slot& RequireMember(const ClassObject& object, std::string_view name) {
  const Slot* slot = object.Member(name);
  if (slot == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: {} has no member {}", object.Name(), name));
  }
  return *slot;
}

std::int64_t IntegerMember(const ClassObject& object, std::string_view name) {
  const auto* primitive = std::get_if<Primitive>(&RequireMember(object, name));
  const auto* value = primitive != nullptr ? std::get_if<std::int64_t>(&primitive->Value) : nullptr;
  if (value == nullptr || primitive->Type != PrimitiveType::Int32) {
    throw NrbfError(fmt::format("invalid NRBF stream: member {} of {} is not an Int32", name, object.Name()));
  }
  return *value;
}

std::string_view SimpleName(std::string_view library) {
  return library.substr(0, library.find(','));
}

FieldValue ToFieldValue(const Graph& graph, const Slot& slot, const std::string& name) {
  if (std::holds_alternative<std::monostate>(slot)) {
    return std::monostate{};
  }
  if (const auto* primitive = std::get_if<Primitive>(&slot)) {
    if (const auto* flag = std::get_if<bool>(&primitive->Value)) {
      return *flag;
    }
    const bool integer =
        primitive->Type != PrimitiveType::TimeSpan && primitive->Type != PrimitiveType::DateTime;
    if (const auto* number = std::get_if<std::int64_t>(&primitive->Value); number != nullptr && integer) {
      return *number;
    }
    if (const auto* number = std::get_if<std::uint64_t>(&primitive->Value)) {
      if (*number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(*number);
      }
    }
    throw NrbfError(fmt::format("invalid NRBF stream: field {} holds a {} value {}", name,
                                PrimitiveTypeName(primitive->Type), "that a field cannot hold"));
  }
  const Object& object = graph.Get(std::get<Reference>(slot).Id);
  if (const auto* text = std::get_if<StringObject>(&object)) {
    return text->Value;
  }
  throw NrbfError(fmt::format("invalid NRBF stream: field {} holds {}", name, Describe(object)));
}

}  // namespace

std::optional<GenericName> SplitGenericName(std::string_view name) {
  const std::size_t open = name.find('[');
  if (open == std::string_view::npos || name.ends_with("[]")) {
    return GenericName{std::string(name), {}};
  }
  if (name.back() != ']') {
    return std::nullopt;
  }
  GenericName result{std::string(name.substr(0, open)), {}};
  std::string_view inner = name.substr(open + 1, name.size() - open - 2);
  std::size_t pos = 0;
  while (pos < inner.size()) {
    if (inner[pos] != '[') {
      return std::nullopt;
    }
    int depth = 0;
    std::size_t end = pos;
    std::size_t comma = std::string_view::npos;
    for (; end < inner.size(); ++end) {
      if (inner[end] == '[') {
        ++depth;
      } else if (inner[end] == ']') {
        if (--depth == 0) {
          break;
        }
      } else if (inner[end] == ',' && depth == 1 && comma == std::string_view::npos) {
        comma = end;
      }
    }
    if (end == inner.size()) {
      return std::nullopt;
    }
    std::string_view argument = inner.substr(pos + 1, std::min(comma, end) - pos - 1);
    if (argument.empty()) {
      return std::nullopt;
    }
    result.Arguments.emplace_back(argument);
    pos = end + 1;
    if (pos < inner.size()) {
      if (inner[pos] != ',') {
        return std::nullopt;
      }
      ++pos;
    }
  }
  if (result.Arguments.empty()) {
    return std::nullopt;
  }
  return result;
}

std::vector<Slot> ReadListItems(const Graph& graph, const ClassObject& list) {
  const auto& items =
      Expect<ArrayObject>(graph, RequireMember(list, "_items"), "the list's _items", "an array");
  const std::int64_t size = IntegerMember(list, "_size");
  if (items.Lengths.size() != 1 || size < 0 || static_cast<std::uint64_t>(size) > items.Elements.size()) {
    throw NrbfError(fmt::format("invalid NRBF stream: a list of size {} over an array of {} elements", size,
                                items.Elements.size()));
  }
  return {items.Elements.begin(), items.Elements.begin() + size};
}

namespace {

// Reads field maps out of one graph against one budget. Objects written with ClassWithId share their class
// information, so each class name is checked once.
class FieldMapReader {
 public:
  FieldMapReader(const Graph& graph, std::uint64_t& budget) : _graph(graph), _budget(budget) {}

  FieldMap Read(std::int32_t id) {
    const auto* dictionary = std::get_if<ClassObject>(&_graph.Get(id));
    if (dictionary == nullptr || !IsStringDictionary(*dictionary)) {
      throw NrbfError(fmt::format("invalid NRBF stream: object {} is not a dictionary with string keys", id));
    }
    const std::int64_t hashSize = IntegerMember(*dictionary, "HashSize");
    const Slot* pairsSlot = dictionary->Member("KeyValuePairs");
    if (pairsSlot == nullptr || std::holds_alternative<std::monostate>(*pairsSlot)) {
      return {};
    }
    const auto& pairs = Expect<ArrayObject>(_graph, *pairsSlot, "a dictionary's KeyValuePairs", "an array");
    if (hashSize <= 0 && !pairs.Elements.empty()) {
      throw NrbfError(
          fmt::format("invalid NRBF stream: dictionary {} holds {} entries with a hash size of {}", id,
                      pairs.Elements.size(), hashSize));
    }
    FieldMap fields;
    fields.reserve(pairs.Elements.size());
    std::unordered_set<std::string_view> seen;
    for (const Slot& slot : pairs.Elements) {
      const auto& pair = Expect<ClassObject>(_graph, slot, "a dictionary entry", "a key-value pair");
      if (pair.Info.get() != _pairClass) {
        auto pairName = SplitGenericName(pair.Name());
        if (!pairName || pairName->Base != PairBase) {
          throw NrbfError(fmt::format("invalid NRBF stream: a dictionary entry of class {}", pair.Name()));
        }
        _pairClass = pair.Info.get();
      }
      const std::string& key =
          Expect<StringObject>(_graph, RequireMember(pair, "key"), "a dictionary key", "a string").Value;
      if (Repeated(fields, seen, key)) {
        throw NrbfError(fmt::format("invalid NRBF stream: dictionary {} repeats the key {}", id, key));
      }
      fields.emplace_back(key, ToFieldValue(_graph, RequireMember(pair, "value"), key));
      const auto* text = std::get_if<std::string>(&fields.back().second);
      Charge(sizeof(fields.back()) + key.size() + (text != nullptr ? text->size() : 0));
    }
    return fields;
  }

 private:
  bool IsStringDictionary(const ClassObject& dictionary) {
    if (dictionary.Info.get() == _dictionaryClass) {
      return true;
    }
    auto generic = SplitGenericName(dictionary.Name());
    if (!generic || generic->Base != DictionaryBase || generic->Arguments.size() != 2 ||
        generic->Arguments[0] != "System.String") {
      return false;
    }
    _dictionaryClass = dictionary.Info.get();
    return true;
  }

  // Small maps are searched directly; large ones through a set, so that no map costs quadratic time.
  static bool Repeated(const FieldMap& fields, std::unordered_set<std::string_view>& seen,
                       const std::string& key) {
    constexpr std::size_t Direct = 32;
    if (fields.size() < Direct) {
      for (const auto& field : fields) {
        if (field.first == key) {
          return true;
        }
      }
      return false;
    }
    if (seen.empty()) {
      for (const auto& field : fields) {
        seen.insert(field.first);
      }
    }
    return !seen.insert(key).second;
  }

  void Charge(std::uint64_t bytes) {
    if (bytes > _budget) {
      throw NrbfError(
          fmt::format("invalid NRBF stream: its references expand to more than {} bytes of values, far more "
                      "than a stream "
                      "of {} bytes holds",
                      _graph.CopyBudget(), _graph.StreamSize()));
    }
    _budget -= bytes;
  }

  const Graph& _graph;
  std::uint64_t& _budget;
  const ClassInfo* _dictionaryClass = nullptr;
  const ClassInfo* _pairClass = nullptr;
};

}  // namespace

FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id) {
  std::uint64_t budget = graph.CopyBudget();
  return ReadStringDictionary(graph, id, budget);
}

FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id, std::uint64_t& budget) {
  return FieldMapReader(graph, budget).Read(id);
}

std::string WriteRootString(std::string_view value) {
  Output out;
  out.Header();
  out.U8(6);
  out.I32(1);
  out.Text(value);
  out.U8(11);
  return out.Take();
}

std::string ReadRootString(std::string_view bytes) {
  Graph graph = Graph::Parse(bytes);
  const Object& root = graph.Get(graph.RootId());
  const auto* text = std::get_if<StringObject>(&root);
  if (text == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: the root object is {}, not a string", Describe(root)));
  }
  return text->Value;
}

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
  FieldMapReader maps(graph, budget);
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
    const auto* ref = std::get_if<Reference>(&RequireMember(*event, "_fields"));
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
    events.push_back(maps.Read(ref->Id));
  }
  return events;
}

}  // namespace Engine::Nrbf
