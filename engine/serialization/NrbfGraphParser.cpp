// Decodes a stream record by record into the object graph: the header, libraries, classes with their
// member types, arrays and the references between them, each length checked against the bytes left.
#include <fmt/format.h>

#include <bit>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfRecords.h"

namespace Engine::Nrbf {

namespace {

using namespace Records;

// The values are the codes in the stream; ReadBinaryType casts a byte straight to this enum after
// checking its range.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// How one member or array element is stored. Primitive means something only for the kinds
// Primitive and PrimitiveArray, after ReadAdditionalInfo has filled it in.
struct MemberType {
  BinaryType Kind = BinaryType::Object;
  PrimitiveType Primitive = PrimitiveType::Boolean;
};

// What a class record declares, kept under that object's id so that later ClassWithId records can
// read their values by the same layout.
struct Metadata {
  std::shared_ptr<const ClassInfo> Info;
  // Empty for records without member types: every value is then a record of its own.
  std::vector<MemberType> Types;
};

// Where a record is being read, which decides what may stand there: the message end only at top
// level, runs of nulls only among array elements, and references, single nulls and typed
// primitives anywhere but the top level.
enum class Place { TopLevel, Member, Element };

// Nested inline records (structs inside structs) beyond this depth are refused rather than recursed into.
constexpr int MaxDepth = 64;
constexpr std::int32_t MaxRank = 32;

// The fewest bytes one value can take, used to reject an array length before memory is reserved
// for it. The default covers the one-byte kinds and also Char and Decimal, whose size varies but
// is at least one byte.
std::size_t MinimumSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

}  // namespace

// A single forward pass over the bytes with _pos as the cursor. Records nest, so ReadRecord,
// ReadValues and ReadElements call one another, and finished objects go into the graph through
// Define. A parser serves for one Run, which moves the graph out.
class GraphParser {
 public:
  // The slot budget limits array elements over the whole stream, because a run of nulls takes a
  // few bytes yet can stand for a huge number of elements. A stream of 100 bytes may hold 16 * 100
  // + 4096 = 5696.
  explicit GraphParser(std::string_view bytes) : _bytes(bytes), _slotBudget(16 * bytes.size() + 4096) {}

  Graph Run() {
    // Every object record takes at least five bytes, so sequential ids stay below this bound.
    const std::size_t idRange = _bytes.size() / 5 + 1;
    // One entry for each id from -idRange to idRange. A stream of 100 bytes gives idRange 21 and
    // 43 entries, and id 0 sits at slot 21. Ids outside go to the map, so the bound affects speed,
    // not correctness.
    _graph._dense.assign(2 * idRange + 1, 0);
    _graph._denseOffset = static_cast<std::int64_t>(idRange);
    _graph._objects.reserve(_bytes.size() / 32);
    ReadHeader();
    while (!ReadRecord(Place::TopLevel, 0).End) {
    }
    _graph._streamSize = _pos;
    // Checked after the last record, since a reference may come before the object it names.
    for (std::int32_t id : _references) {
      if (_graph.Find(id) == nullptr) {
        throw NrbfError(
            fmt::format("invalid NRBF stream: reference to object {}, which the stream never defines", id));
      }
    }
    if (_graph.Find(_graph._rootId) == nullptr) {
      throw NrbfError(
          fmt::format("invalid NRBF stream: the root object {} is not in the stream", _graph._rootId));
    }
    return std::move(_graph);
  }

 private:
  struct Item {
    Slot Value;
    // Zero for a single null, which ReadElements counts as one.
    std::uint32_t Nulls = 0;  // a run of nulls in an array
    bool End = false;         // the message-end record
  };

  // Reports the cursor as it stands, which is usually just past the value that was refused.
  [[noreturn]] void Fail(std::string_view what) const {
    throw NrbfError(fmt::format("invalid NRBF stream at byte {}: {}", _pos, what));
  }

  // The subtraction cannot wrap: Need is called before the cursor moves forward, so _pos stays
  // within the stream.
  std::size_t Remaining() const { return _bytes.size() - _pos; }

  void Need(std::size_t n, std::string_view what) const {
    if (Remaining() < n) {
      Fail(fmt::format("the stream ends inside {} ({} bytes needed, {} left)", what, n, Remaining()));
    }
  }

  // Assembles the value from little-endian bytes, whatever the byte order of the host. The final
  // cast restores the sign: the byte 0xFF read as int8_t gives -1.
  template <typename T>
  T Fixed(std::string_view what) {
    Need(sizeof(T), what);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits |= std::uint64_t{static_cast<std::uint8_t>(_bytes[_pos + i])} << (8 * i);
    }
    _pos += sizeof(T);
    return static_cast<T>(bits);
  }

  std::uint8_t U8(std::string_view what) { return Fixed<std::uint8_t>(what); }
  std::int32_t I32(std::string_view what) { return Fixed<std::int32_t>(what); }

  std::int32_t Count(std::string_view what) {
    std::int32_t n = I32(what);
    if (n < 0) {
      Fail(fmt::format("negative {} {}", what, n));
    }
    return n;
  }

  // The length comes first in groups of seven bits, lowest group first, with the high bit of a
  // byte saying that another follows. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
  std::string Text(std::string_view what) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = U8(what);
      // The fifth byte may add only three bits, and its continuation bit is refused too, so the
      // loop ends here at the latest and the shift stays in range.
      if (i == 4 && (b & 0xF8) != 0) {
        Fail(fmt::format("the length of {} does not fit 31 bits", what));
      }
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        break;
      }
    }
    Need(length, what);
    std::string text(_bytes.substr(_pos, length));
    _pos += length;
    return text;
  }

  PrimitiveType ReadPrimitiveType() {
    std::uint8_t code = U8("a primitive type");
    // Code 4 is a gap in PrimitiveType, so a plain range check would let it through.
    if (code < 1 || code > 16 || code == 4) {
      Fail(fmt::format("unknown primitive type {}", code));
    }
    return static_cast<PrimitiveType>(code);
  }

  // Widens the value to the variant type that Primitive promises for its kind. The explicit int64
  // and uint64 wrappers select the alternative, so signed and unsigned kinds stay apart.
  Primitive ReadPrimitive(PrimitiveType type) {
    const char* name = PrimitiveTypeName(type);
    switch (type) {
      case PrimitiveType::Boolean: {
        std::uint8_t b = U8(name);
        if (b > 1) {
          Fail(fmt::format("boolean byte {}", b));
        }
        return {type, b == 1};
      }
      case PrimitiveType::Byte:
        return {type, std::uint64_t{U8(name)}};
      case PrimitiveType::SByte:
        return {type, std::int64_t{Fixed<std::int8_t>(name)}};
      case PrimitiveType::Int16:
        return {type, std::int64_t{Fixed<std::int16_t>(name)}};
      case PrimitiveType::UInt16:
        return {type, std::uint64_t{Fixed<std::uint16_t>(name)}};
      case PrimitiveType::Int32:
        return {type, std::int64_t{Fixed<std::int32_t>(name)}};
      case PrimitiveType::UInt32:
        return {type, std::uint64_t{Fixed<std::uint32_t>(name)}};
      case PrimitiveType::Int64:
      // TimeSpan and DateTime keep their raw 64 bits; nothing here interprets them.
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        return {type, Fixed<std::int64_t>(name)};
      case PrimitiveType::UInt64:
        return {type, Fixed<std::uint64_t>(name)};
      case PrimitiveType::Single:
        return {type, double{std::bit_cast<float>(Fixed<std::uint32_t>(name))}};
      case PrimitiveType::Double:
        return {type, std::bit_cast<double>(Fixed<std::uint64_t>(name))};
      case PrimitiveType::Decimal:
        return {type, Text(name)};
      case PrimitiveType::Char: {
        std::uint8_t lead = static_cast<std::uint8_t>(_pos < _bytes.size() ? _bytes[_pos] : 0);
        // The lead byte gives the length of the UTF-8 sequence: 0x41 means one byte, 0xC3 two.
        // Bytes 0x80 to 0xBF only continue a sequence, so they give 0 and are refused.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0) {
          Need(1, name);
          Fail(fmt::format("a Char starting with byte {}", lead));
        }
        Need(length, name);
        std::string text(_bytes.substr(_pos, length));
        _pos += length;
        return {type, std::move(text)};
      }
    }
    Fail("unknown primitive type");
  }

  MemberType ReadBinaryType() {
    std::uint8_t code = U8("a member type");
    if (code > 7) {
      Fail(fmt::format("unknown member type {}", code));
    }
    return {static_cast<BinaryType>(code)};
  }

  // The additional information that follows the kinds, in member order.
  void ReadAdditionalInfo(MemberType& type) {
    // Type names and library ids are read just to move the cursor past them; the values that
    // follow carry their own records. Skipping these reads would leave the rest of the stream
    // misaligned.
    switch (type.Kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.Primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        Text("a member's class name");
        break;
      case BinaryType::Class:
        Text("a member's class name");
        I32("a member's library id");
        break;
      default:
        break;
    }
  }

  // Runs after the object's contents have been read, so nested objects enter the graph before the
  // one that holds them.
  void Define(std::int32_t id, Object object) {
    if (id == 0) {
      Fail("an object with id 0");
    }
    if (!_graph.Add(id, std::move(object))) {
      Fail(fmt::format("object {} is defined twice", id));
    }
  }

  // The budget is shared by the arrays of the stream, so many moderate arrays run out just as one
  // huge array does.
  void ChargeSlots(std::uint64_t n) {
    if (n > _slotBudget) {
      Fail(fmt::format("{} array elements, more than a stream of {} bytes can hold", n, _bytes.size()));
    }
    _slotBudget -= n;
  }

  void ReadHeader() {
    if (U8("the stream header") != SerializedStreamHeader) {
      // Puts the cursor back so that the message points at byte 0.
      _pos = 0;
      Fail("the stream does not start with a header record");
    }
    _graph._rootId = I32("the stream header");
    // The second number of the header is not used, but it must be read to reach the version.
    I32("the stream header");
    std::int32_t major = I32("the stream header");
    std::int32_t minor = I32("the stream header");
    if (major != 1 || minor != 0) {
      Fail(fmt::format("format version {}.{}, expected 1.0", major, minor));
    }
  }

  // Reads one record and returns the slot value it stands for. An object written inline gives a
  // reference to its own id, so holders see the same kind of slot whether the object was inline or
  // elsewhere.
  Item ReadRecord(Place place, int depth) {
    if (depth > MaxDepth) {
      Fail(fmt::format("objects nested deeper than {} levels", MaxDepth));
    }
    for (;;) {
      std::uint8_t type = U8("a record type");
      switch (type) {
        case BinaryLibrary:
          ReadLibrary();
          // A library record has no value of its own and may come just before the object that
          // needs it, even inside a member list, so the loop goes on to the next record.
          continue;
        case ClassWithId:
          return {Reference{ReadClassWithId(depth)}};
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
          return {Reference{ReadClass(type, depth)}};
        case BinaryObjectString: {
          std::int32_t id = I32("a string record");
          std::string value = Text("a string record");
          Define(id, StringObject{std::move(value)});
          return {Reference{id}};
        }
        case BinaryArray:
          return {Reference{ReadBinaryArray(depth)}};
        case ArraySinglePrimitive: {
          std::int32_t id = I32("an array record");
          std::int32_t length = Count("array length");
          MemberType element{BinaryType::Primitive, ReadPrimitiveType()};
          Define(id, ArrayObject{{length}, ReadElements(static_cast<std::uint64_t>(length), element, depth)});
          return {Reference{id}};
        }
        case ArraySingleObject:
        case ArraySingleString: {
          std::int32_t id = I32("an array record");
          std::int32_t length = Count("array length");
          MemberType element{type == ArraySingleString ? BinaryType::String : BinaryType::Object};
          Define(id, ArrayObject{{length}, ReadElements(static_cast<std::uint64_t>(length), element, depth)});
          return {Reference{id}};
        }
        case MemberPrimitiveTyped:
          RefuseAtTopLevel(place, "a primitive value");
          return {ReadPrimitive(ReadPrimitiveType())};
        case MemberReference: {
          RefuseAtTopLevel(place, "a reference");
          std::int32_t id = I32("a reference");
          // Noted for the check at the end of Run; the target may not have been read yet.
          _references.push_back(id);
          return {Reference{id}};
        }
        case ObjectNull:
          RefuseAtTopLevel(place, "a null");
          return {};
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
          if (place != Place::Element) {
            Fail("a run of nulls outside an array");
          }
          std::uint32_t n = type == ObjectNullMultiple256 ? U8("a run of nulls")
                                                          : static_cast<std::uint32_t>(Count("null count"));
          // Zero must be refused, since Item uses it for a single null and the run would otherwise
          // fill one element.
          if (n == 0) {
            Fail("a run of 0 nulls");
          }
          return {{}, n};
        }
        case MessageEnd:
          if (place != Place::TopLevel) {
            Fail("the message ends inside an object");
          }
          return {{}, 0, true};
        case SerializedStreamHeader:
          Fail("a second stream header");
        case MethodCall:
        case MethodReturn:
          Fail("remote method call records are not supported");
        default:
          Fail(fmt::format("unknown record type {}", type));
      }
    }
  }

  void RefuseAtTopLevel(Place place, std::string_view what) const {
    if (place == Place::TopLevel) {
      Fail(fmt::format("{} outside any object", what));
    }
  }

  void ReadLibrary() {
    std::int32_t id = I32("a library record");
    std::string name = Text("a library record");
    if (!_libraries.emplace(id, std::move(name)).second) {
      Fail(fmt::format("library {} is defined twice", id));
    }
  }

  // Reads in stream order: id, name, member names, member types, library id, values. The type and
  // library parts are present only in some of the four record kinds, hence the two flags.
  std::int32_t ReadClass(std::uint8_t type, int depth) {
    const bool withTypes = type == SystemClassWithMembersAndTypes || type == ClassWithMembersAndTypes;
    const bool withLibrary = type == ClassWithMembers || type == ClassWithMembersAndTypes;
    std::int32_t id = I32("a class record");
    auto info = std::make_shared<ClassInfo>();
    info->Name = Text("a class name");
    std::int32_t count = Count("member count");
    // A member name takes at least its length byte, so a larger count cannot be true. Checking
    // first keeps the reserve below bounded by the stream.
    if (static_cast<std::size_t>(count) > Remaining()) {
      Fail(fmt::format("class {} declares {} members, more than the stream holds", info->Name, count));
    }
    info->MemberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      info->MemberNames.push_back(Text("a member name"));
    }
    Metadata metadata;
    if (withTypes) {
      metadata.Types.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        metadata.Types.push_back(ReadBinaryType());
      }
      // A second loop is needed because the kinds of the members come together, ahead of their
      // details. For an Int32 and a String member the bytes are 0, 1 and then 8, the primitive
      // code of the first.
      for (MemberType& member : metadata.Types) {
        ReadAdditionalInfo(member);
      }
    }
    if (withLibrary) {
      std::int32_t library = I32("a class's library id");
      auto it = _libraries.find(library);
      if (it == _libraries.end()) {
        Fail(fmt::format("class {} names library {}, which is not defined before it", info->Name, library));
      }
      info->Library = it->second;
    }
    metadata.Info = std::move(info);
    // Registered before the values are read, so that an object nested in them can already reuse
    // this class through ClassWithId.
    if (!_metadata.emplace(id, metadata).second) {
      Fail(fmt::format("object {} is defined twice", id));
    }
    Define(id, ClassObject{metadata.Info, ReadValues(metadata, depth)});
    return id;
  }

  std::int32_t ReadClassWithId(int depth) {
    std::int32_t id = I32("a class record");
    std::int32_t metadataId = I32("a class record");
    // Only full class records are registered, so metadataId must name one of those and not another
    // object that reused the class.
    auto it = _metadata.find(metadataId);
    if (it == _metadata.end()) {
      Fail(fmt::format("object {} reuses the class of object {}, which is not defined before it", id,
                       metadataId));
    }
    // Reading the values may add classes to _metadata; an unordered_map keeps references to its
    // elements valid when it grows, so this one survives.
    const Metadata& metadata = it->second;
    Define(id, ClassObject{metadata.Info, ReadValues(metadata, depth)});
    return id;
  }

  std::vector<Slot> ReadValues(const Metadata& metadata, int depth) {
    const std::size_t count = metadata.Info->MemberNames.size();
    // A value takes at least one byte. The check matters most for ClassWithId, where a short
    // record can repeat a class with a great many members.
    if (count > Remaining()) {
      Fail(fmt::format("the stream ends inside the values of class {}", metadata.Info->Name));
    }
    std::vector<Slot> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // A member declared primitive is stored bare, without a record type byte. Reading it through
      // ReadRecord would take its first byte for a record type.
      if (!metadata.Types.empty() && metadata.Types[i].Kind == BinaryType::Primitive) {
        values.emplace_back(ReadPrimitive(metadata.Types[i].Primitive));
      } else {
        values.push_back(ReadRecord(Place::Member, depth + 1).Value);
      }
    }
    return values;
  }

  std::int32_t ReadBinaryArray(int depth) {
    std::int32_t id = I32("an array record");
    std::uint8_t shape = U8("an array shape");
    if (shape > 5) {
      Fail(fmt::format("unknown array shape {}", shape));
    }
    std::int32_t rank = Count("array rank");
    if (rank < 1 || rank > MaxRank) {
      Fail(fmt::format("array rank {}", rank));
    }
    // The elements of a multidimensional array form one flat list, so lengths 3 and 4 give a total
    // of 12. A length of 0 makes the array empty.
    std::vector<std::int32_t> lengths;
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      lengths.push_back(Count("array length"));
      total *= static_cast<std::uint64_t>(lengths.back());
      // Tested after each factor, so an oversized product is refused before the next length
      // multiplies it. ChargeSlots is called here for its error, as the total is already over the
      // budget; the real charge is made in ReadElements.
      if (total > _slotBudget) {
        ChargeSlots(total);
      }
    }
    // These shapes store a lower bound per dimension. The bounds are read and dropped, so
    // ArrayObject does not show them.
    if (shape >= 3) {
      for (std::int32_t i = 0; i < rank; ++i) {
        I32("an array lower bound");
      }
    }
    MemberType element = ReadBinaryType();
    ReadAdditionalInfo(element);
    Define(id, ArrayObject{std::move(lengths), ReadElements(total, element, depth)});
    return id;
  }

  // Fills exactly `total` slots. Primitives follow one another bare, while other elements are
  // records, of which a run of nulls may fill several slots at once.
  std::vector<Slot> ReadElements(std::uint64_t total, MemberType element, int depth) {
    ChargeSlots(total);
    std::vector<Slot> elements;
    if (element.Kind == BinaryType::Primitive) {
      // Divides rather than multiplies, so a large total cannot overflow. With 40 bytes left, at
      // most 10 Int32 values fit.
      if (total > Remaining() / MinimumSize(element.Primitive)) {
        Fail(fmt::format("an array of {} {} values runs past the end of the stream", total,
                         PrimitiveTypeName(element.Primitive)));
      }
      elements.reserve(total);
      for (std::uint64_t i = 0; i < total; ++i) {
        elements.emplace_back(ReadPrimitive(element.Primitive));
      }
      return elements;
    }
    elements.reserve(total);
    while (elements.size() < total) {
      Item item = ReadRecord(Place::Element, depth + 1);
      if (std::holds_alternative<std::monostate>(item.Value)) {
        std::uint64_t n = item.Nulls > 0 ? item.Nulls : 1;
        // Compared with the free slots before resizing. In an array of 5 that already holds one
        // string, a run of 4 fits and a run of 5 is refused.
        if (n > total - elements.size()) {
          Fail(fmt::format("a run of {} nulls overflows an array of {} elements", n, total));
        }
        // The added slots are default-constructed, and the first alternative of Slot is monostate,
        // so they are nulls.
        elements.resize(elements.size() + n);
      } else {
        elements.push_back(std::move(item.Value));
      }
    }
    return elements;
  }

  // A view, not a copy: the caller's buffer must live until Run returns.
  std::string_view _bytes;
  std::size_t _pos = 0;
  std::uint64_t _slotBudget;
  Graph _graph;
  std::unordered_map<std::int32_t, std::string> _libraries;
  std::unordered_map<std::int32_t, Metadata> _metadata;
  std::vector<std::int32_t> _references;
};

// Strings are copied out of the input, so the returned graph does not depend on `bytes` staying
// alive.
Graph Graph::Parse(std::string_view bytes) {
  return GraphParser(bytes).Run();
}

}  // namespace Engine::Nrbf
