// The object graph of any MS-NRBF stream, as decoded record by record: classes with their members, arrays,
// strings and primitive values, with references left as object ids. The readers of the stored shapes
// interpret it; tests and tools use it to look into streams of other shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfFieldMap.h"

namespace Engine::Nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

const char* PrimitiveTypeName(PrimitiveType type);

// Signed kinds, TimeSpan and DateTime hold an int64; unsigned kinds a uint64; Single and Double a double;
// Char and Decimal their text.
struct Primitive {
  PrimitiveType Type;
  std::variant<bool, std::int64_t, std::uint64_t, double, std::string> Value;
};

struct Reference {
  std::int32_t Id;
};

// A member value or array element: null, an inline primitive, or an object of the graph. Strings and
// inline structs are objects too: their slot refers to them by id.
using Slot = std::variant<std::monostate, Primitive, Reference>;

struct ClassInfo {
  std::string Name;
  // Empty for classes of the system library.
  std::string Library;
  std::vector<std::string> MemberNames;
};

struct ClassObject {
  // Shared by every object of the class that the stream wrote with a ClassWithId record.
  std::shared_ptr<const ClassInfo> Info;
  std::vector<Slot> Values;

  const std::string& Name() const { return Info->Name; }
  // The value of the named member, or null when the class has no such member.
  const Slot* Member(std::string_view name) const;
  // The same; throws NrbfError naming the class when it has no such member.
  const Slot& RequireMember(std::string_view name) const;
};

struct ArrayObject {
  std::vector<std::int32_t> Lengths;
  std::vector<Slot> Elements;
};

struct StringObject {
  std::string Value;
};

using Object = std::variant<StringObject, ClassObject, ArrayObject>;

class Graph {
 public:
  // Decodes a whole stream up to its message-end record; bytes after it are ignored. Throws NrbfError for
  // any malformed stream: truncated, unknown or misplaced records, absurd lengths, duplicate ids, or
  // references to objects the stream never defines.
  static Graph Parse(std::string_view bytes);

  std::int32_t RootId() const { return _rootId; }
  // The bytes the graph was decoded from, up to the message end.
  std::size_t StreamSize() const { return _streamSize; }
  // How many bytes of values a reader may copy out of this graph. References let a small stream name one
  // large string or map many times over; readers stop there instead of allocating without bound.
  std::uint64_t CopyBudget() const { return 32 * static_cast<std::uint64_t>(_streamSize) + (1u << 20); }
  std::size_t ObjectCount() const { return _objects.size(); }
  const Object* Find(std::int32_t id) const;
  // Throws NrbfError when the object is missing.
  const Object& Get(std::int32_t id) const;

  // Throws NrbfError when a chain of references from the root leads back to an object on it.
  void CheckAcyclic() const;

 private:
  friend class GraphParser;
  // Position of the object in _objects, or -1.
  std::int64_t IndexOf(std::int32_t id) const;
  // False when the id is taken.
  bool Add(std::int32_t id, Object object);

  std::int32_t _rootId = 0;
  std::size_t _streamSize = 0;
  std::vector<Object> _objects;
  // Writers number objects from 1 (structs from -1) upwards, so ids lie within a range the stream's size
  // bounds: those are found through a flat table, any others through a map.
  std::vector<std::uint32_t> _dense;
  std::int64_t _denseOffset = 0;
  std::unordered_map<std::int32_t, std::uint32_t> _sparse;
};

// "a string", "a class object" or "an array", for messages.
const char* Describe(const Object& object);
// The object a slot refers to; throws NrbfError saying that `what` is null or a primitive value instead.
const Object& Referenced(const Graph& graph, const Slot& slot, std::string_view what);
[[noreturn]] void RefuseKind(std::string_view what, const Object& object, std::string_view kind);
// The object a slot refers to, of kind T (StringObject, ClassObject or ArrayObject); throws NrbfError saying
// what `what` is instead of `kind`.
template <typename T>
const T& Expect(const Graph& graph, const Slot& slot, std::string_view what, std::string_view kind) {
  const Object& object = Referenced(graph, slot, what);
  if (const auto* typed = std::get_if<T>(&object)) {
    return *typed;
  }
  RefuseKind(what, object, kind);
}

// The element slots of a generic List<T> object: the first `_size` elements of its `_items` array.
std::vector<Slot> ReadListItems(const Graph& graph, const ClassObject& list);

// The entries of a Dictionary<string, V> object in stored order, with string, integer (as int64),
// boolean and null values. Throws NrbfError for another shape, a non-string key, a repeated key or a value
// of another kind, or when the entries copied exceed `budget` bytes (CopyBudget() when not given; the
// remainder is left in it).
FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id);
FieldMap ReadStringDictionary(const Graph& graph, std::int32_t id, std::uint64_t& budget);

// A generic type name split into its base name and the bare names of its type arguments:
// "System.Collections.Generic.List`1[[A.B, lib, Version=1.0.0.0]]" gives "System.Collections.Generic.List`1"
// and {"A.B"}. A non-generic name gives itself and no arguments; a malformed one gives nothing.
struct GenericName {
  std::string Base;
  std::vector<std::string> Arguments;
};
std::optional<GenericName> SplitGenericName(std::string_view name);

}  // namespace Engine::Nrbf
