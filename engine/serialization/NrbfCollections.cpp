// The stored collection shapes read out of a graph: generic lists and dictionaries with string keys.
#include <fmt/format.h>

#include <limits>
#include <unordered_set>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfTypeNames.h"

namespace Engine::Nrbf {

namespace {

// The value is held as 64 bits whatever its stored width, so the declared type is checked too: an
// Int64 holding 5 is refused.
std::int64_t IntegerMember(const ClassObject& object, std::string_view name) {
  const auto* primitive = std::get_if<Primitive>(&object.RequireMember(name));
  const auto* value = primitive != nullptr ? std::get_if<std::int64_t>(&primitive->Value) : nullptr;
  if (value == nullptr || primitive->Type != PrimitiveType::Int32) {
    throw NrbfError(fmt::format("invalid NRBF stream: member {} of {} is not an Int32", name, object.Name()));
  }
  return *value;
}

FieldValue ToFieldValue(const Graph& graph, const Slot& slot, const std::string& name) {
  if (std::holds_alternative<std::monostate>(slot)) {
    return std::monostate{};
  }
  if (const auto* primitive = std::get_if<Primitive>(&slot)) {
    if (const auto* flag = std::get_if<bool>(&primitive->Value)) {
      return *flag;
    }
    // A TimeSpan or DateTime held as a signed integer is not a plain number, so it falls through
    // to the error.
    const bool integer =
        primitive->Type != PrimitiveType::TimeSpan && primitive->Type != PrimitiveType::DateTime;
    if (const auto* number = std::get_if<std::int64_t>(&primitive->Value); number != nullptr && integer) {
      return *number;
    }
    if (const auto* number = std::get_if<std::uint64_t>(&primitive->Value)) {
      // Unsigned values up to 9223372036854775807 are converted; a larger one would turn negative,
      // so it ends in the error below.
      if (*number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(*number);
      }
    }
    throw NrbfError(fmt::format("invalid NRBF stream: field {} holds a {} value {}", name,
                                PrimitiveTypeName(primitive->Type), "that a field cannot hold"));
  }
  // The reference is followed one step and only a string is accepted, so nested objects are
  // refused and there is no recursion.
  const Object& object = graph.Get(std::get<Reference>(slot).Id);
  if (const auto* text = std::get_if<StringObject>(&object)) {
    return text->Value;
  }
  throw NrbfError(fmt::format("invalid NRBF stream: field {} holds {}", name, Describe(object)));
}

}  // namespace

// The backing array may be longer than the list: with four elements and a _size of 3, the first
// three slots are returned. References in them are left unresolved.
std::vector<Slot> ReadListItems(const Graph& graph, const ClassObject& list) {
  const auto& items =
      Expect<ArrayObject>(graph, list.RequireMember("_items"), "the list's _items", "an array");
  const std::int64_t size = IntegerMember(list, "_size");
  // These checks keep the end iterator below inside the array; the sign is tested before the cast
  // to unsigned.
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
  // The budget is held by reference, so several reads can draw on one sum.
  FieldMapReader(const Graph& graph, std::uint64_t& budget) : _graph(graph), _budget(budget) {}

  FieldMap Read(std::int32_t id) {
    const auto* dictionary = std::get_if<ClassObject>(&_graph.Get(id));
    if (dictionary == nullptr || !IsStringDictionary(*dictionary)) {
      throw NrbfError(fmt::format("invalid NRBF stream: object {} is not a dictionary with string keys", id));
    }
    const std::int64_t hashSize = IntegerMember(*dictionary, "HashSize");
    const Slot* pairsSlot = dictionary->Member("KeyValuePairs");
    // Missing or null pairs mean an empty dictionary, although HashSize must still be present as
    // an Int32.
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
    // Besides saving time, this keeps `fields` from reallocating, which matters because `seen` may
    // hold views of the keys stored in it.
    fields.reserve(pairs.Elements.size());
    std::unordered_set<std::string_view> seen;
    for (const Slot& slot : pairs.Elements) {
      const auto& pair = Expect<ClassObject>(_graph, slot, "a dictionary entry", "a key-value pair");
      // Comparing the class information by address skips splitting the name again for entries that
      // share it with the last one checked.
      if (pair.Info.get() != _pairClass) {
        auto pairName = SplitGenericName(pair.Name());
        if (!pairName || pairName->Base != PairBase) {
          throw NrbfError(fmt::format("invalid NRBF stream: a dictionary entry of class {}", pair.Name()));
        }
        _pairClass = pair.Info.get();
      }
      const std::string& key =
          Expect<StringObject>(_graph, pair.RequireMember("key"), "a dictionary key", "a string").Value;
      // Must come before the entry is added, or each key would be found as its own repeat.
      if (Repeated(fields, seen, key)) {
        throw NrbfError(fmt::format("invalid NRBF stream: dictionary {} repeats the key {}", id, key));
      }
      fields.emplace_back(key, ToFieldValue(_graph, pair.RequireMember("value"), key));
      const auto* text = std::get_if<std::string>(&fields.back().second);
      // Shared strings are charged at each use because each use copies them: a 1000-byte value
      // referenced by 100 entries costs at least 100000 bytes. Charging per entry stops a small
      // stream from expanding without limit.
      Charge(sizeof(fields.back()) + key.size() + (text != nullptr ? text->size() : 0));
    }
    return fields;
  }

 private:
  // Needs exactly two type arguments with a string key; the value type is left to ToFieldValue,
  // which judges each value. Only an accepted class is remembered.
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
    // The set is filled when the 33rd key arrives: the 32 stored keys go in first, then the new
    // one. From then on each call adds its own key, and a failed insert means a repeat.
    if (seen.empty()) {
      for (const auto& field : fields) {
        seen.insert(field.first);
      }
    }
    return !seen.insert(key).second;
  }

  void Charge(std::uint64_t bytes) {
    // Compared before subtracting, since the unsigned budget would otherwise wrap round to a huge
    // value.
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

// Gives this one dictionary a full budget of its own; to read several under one limit, use the
// overload that takes a budget.
FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id) {
  std::uint64_t budget = graph.CopyBudget();
  return ReadStringDictionary(graph, id, budget);
}

// What the read uses is taken from the caller's `budget`, so the next call starts with what is
// left.
FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id, std::uint64_t& budget) {
  return FieldMapReader(graph, budget).Read(id);
}

}  // namespace Engine::Nrbf
