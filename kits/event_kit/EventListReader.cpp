/*
 * Walks a serialized event list strictly forward with one cursor: list record, item references,
 * events, dictionary heads, then comparers and pair arrays, each stage handing the ids it
 * collected to the next. Every mismatch throws Departure, which Read turns into an empty optional,
 * so a half-built list never reaches the caller. Define marks each object id once in per-id
 * tables, and those tables also keep string offsets so that later references can find their text.
 * Array lengths and copied bytes are charged against budgets derived from the input length. The
 * cursor and tables are never reset, so a reader object serves a single Read.
 */
#include "kits/event_kit/EventListReader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfRecords.h"
#include "engine/serialization/NrbfTypeNames.h"

namespace ZNV::Kit::EventKit {

using Engine::Nrbf::PrimitiveType;

namespace {

using namespace Engine::Nrbf::Records;

// Member kinds of a class record's member types.
constexpr std::uint8_t PrimitiveKind = 0;
constexpr std::uint8_t SystemClassKind = 3;
constexpr std::uint8_t ClassKind = 4;
constexpr std::uint8_t PrimitiveArrayKind = 7;

constexpr auto Int32Code = static_cast<std::uint8_t>(PrimitiveType::Int32);

// A pair record (at least nine bytes), a name reference (five) and a null (one).
constexpr std::size_t MinimumPairBytes = 15;

std::string_view SimpleName(std::string_view library) {
  return library.substr(0, library.find(','));
}

// The argument counts are compared before std::equal runs, because its three-iterator form would
// otherwise read past a shorter argument list.
bool IsGeneric(std::string_view name, std::string_view base,
               std::initializer_list<std::string_view> arguments) {
  auto generic = Engine::Nrbf::SplitGenericName(name);
  return generic && generic->Base == base && generic->Arguments.size() == arguments.size() &&
         std::equal(arguments.begin(), arguments.end(), generic->Arguments.begin());
}

}  // namespace

// All limits grow with the input: 1000 bytes allow ids up to 201, 20096 array slots and 1080576
// copied bytes, while the id table starts at 47 entries. Both the bytes and the type are held by
// reference, so they must outlive the reader.
EventListReader::EventListReader(std::string_view bytes, const EventListType& type)
    : _begin(reinterpret_cast<const std::uint8_t*>(bytes.data())),
      _p(_begin),
      _end(_begin + bytes.size()),
      _type(type),
      _idLimit(static_cast<std::int64_t>(bytes.size() / 5 + 1)),
      _slots(16 * static_cast<std::uint64_t>(bytes.size()) + 4096),
      _copyLimit(32 * static_cast<std::uint64_t>(bytes.size()) + (1u << 20)) {
  // Sized for a typical stream, where a record takes some thirty bytes.
  _positive.resize(std::min<std::size_t>(static_cast<std::size_t>(_idLimit) + 1, bytes.size() / 32 + 16));
  // Number 0 is taken here, so the first name gets number 1.
  _nameSeenIn.push_back(0);
}

std::optional<std::vector<FieldMap>> EventListReader::Read() {
  // String records are found again by their offsets, kept in 32 bits.
  if (static_cast<std::size_t>(_end - _begin) > std::numeric_limits<std::uint32_t>::max() - 2) {
    // Offsets are stored plus 2, because 0 and 1 already mean undefined and object, so the two
    // highest values are held back.
    return std::nullopt;
  }
  // Only Departure becomes an empty result; other exceptions, such as a failed allocation, pass on
  // to the caller.
  try {
    std::vector<FieldMap> events;
    ReadList(events);
    return events;
  } catch (const Departure&) {
    return std::nullopt;
  }
}

void EventListReader::ReadList(std::vector<FieldMap>& events) {
  // The stream header: record type 0, the root id, a header id that is read past, and format
  // version 1.0.
  if (U8() != 0) {
    Depart();
  }
  const std::int32_t rootId = I32();
  I32();
  if (I32() != 1 || I32() != 0) {
    Depart();
  }

  // The list must be the first object and carry the root id, since nothing before it could be kept
  // for later.
  if (Record() != SystemClassWithMembersAndTypes || I32() != rootId) {
    Depart();
  }
  Define(rootId);
  if (!IsGeneric(Text(), Engine::Nrbf::ListBase, {_type.ClassName}) || I32() != 3) {
    Depart();
  }
  Expect("_items");
  Expect("_size");
  Expect("_version");
  // The format puts the kinds of all members first and their additional information afterwards in
  // the same order, so the kinds are held until then.
  const std::uint8_t itemsKind = U8();
  if (U8() != PrimitiveKind || U8() != PrimitiveKind) {
    Depart();
  }
  ObjectMemberInfo(itemsKind);
  ExpectInt32Member();
  ExpectInt32Member();
  if (Record() != MemberReference) {
    Depart();
  }
  const std::int32_t itemsId = I32();
  const std::int32_t size = Count();
  // The list's version counter has no influence on the result.
  I32();

  // Events are read in item order and dictionaries in event order, so index i means the same event
  // in all these vectors. Two events naming one dictionary depart, because its id cannot be
  // defined twice.
  const std::vector<std::int32_t> eventIds = ReadItems(itemsId, size);
  std::vector<std::int32_t> dictionaryIds;
  dictionaryIds.reserve(eventIds.size());
  for (std::int32_t id : eventIds) {
    dictionaryIds.push_back(ReadEvent(id));
  }
  std::vector<Dictionary> dictionaries;
  dictionaries.reserve(dictionaryIds.size());
  for (std::int32_t id : dictionaryIds) {
    dictionaries.push_back(ReadDictionary(id));
  }

  // The comparers and the pair arrays follow, the arrays in the order of their dictionaries.
  events.resize(dictionaries.size());
  // Index of the dictionary whose pair array is due. Dictionaries without an array are passed
  // over, and their field maps stay empty.
  std::size_t next = 0;
  auto skipEmpty = [&] {
    while (next < dictionaries.size() && dictionaries[next].PairsId == 0) {
      ++next;
    }
  };
  skipEmpty();
  // Comparers may stand before, between or after the pair arrays. A pair array too many falls
  // through to ReadComparer, which departs on its record type.
  for (std::uint8_t record; (record = Record()) != MessageEnd;) {
    if (record == BinaryArray && next < dictionaries.size()) {
      ReadPairs(dictionaries[next], events[next]);
      ++next;
      skipEmpty();
    } else {
      ReadComparer(record);
    }
  }
  // The end record may come only when each expected pair array was read and each comparer referred
  // to was defined.
  if (next != dictionaries.size() || !_comparers.empty()) {
    Depart();
  }
  // The limit set in the constructor counted the whole input. Bytes behind the end record must not
  // enlarge it, so the total is checked again against the bytes really consumed.
  const auto streamSize = static_cast<std::uint64_t>(_p - _begin);
  if (_copied > 32 * streamSize + (1u << 20)) {
    Depart();
  }
}

// Returns the event ids in list order. With size 5 and length 8 it takes five references and then
// nulls that fill exactly three places, in one run or several.
std::vector<std::int32_t> EventListReader::ReadItems(std::int32_t itemsId, std::int32_t size) {
  if (Record() != BinaryArray || I32() != itemsId) {
    Depart();
  }
  Define(itemsId);
  if (U8() != 0 || I32() != 1) {
    Depart();
  }
  const std::int32_t length = Count();
  ObjectMemberInfo(U8());
  // Charged before anything is reserved, because a few bytes can announce a huge array made of one
  // null run.
  ChargeSlots(static_cast<std::uint64_t>(length));
  if (size > length) {
    Depart();
  }
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(size));
  std::int64_t filled = 0;
  while (filled < length) {
    const std::uint8_t record = Record();
    if (record == MemberReference && filled < size) {
      ids.push_back(I32());
      ++filled;
      continue;
    }
    std::int64_t nulls = 0;
    if (record == ObjectNull) {
      nulls = 1;
    } else if (record == ObjectNullMultiple256) {
      nulls = U8();
    } else if (record == ObjectNullMultiple) {
      nulls = I32();
    }
    // Reached by everything but a reference within the size. It departs on a null among the first
    // `size` elements, a reference behind them, an unknown record (nulls is still 0) and a run
    // past the array's end. Refusing empty runs also means that each turn makes progress.
    if (filled < size || nulls <= 0 || nulls > length - filled) {
      Depart();
    }
    filled += nulls;
  }
  return ids;
}

// Returns the id of the event's field dictionary, which is read only after all events.
std::int32_t EventListReader::ReadEvent(std::int32_t id) {
  const std::uint8_t record = Record();
  if ((record != ClassWithMembersAndTypes && record != ClassWithId) || I32() != id) {
    Depart();
  }
  Define(id);
  if (record == ClassWithId) {
    // A short record repeats the class of an earlier event, so the id it names must be one that
    // carried the full class description.
    if (std::find(_eventClasses.begin(), _eventClasses.end(), I32()) == _eventClasses.end()) {
      Depart();
    }
  } else {
    Expect(_type.ClassName);
    if (I32() != 1) {
      Depart();
    }
    Expect("_fields");
    ObjectMemberInfo(U8());
    if (SimpleName(Library(I32())) != SimpleName(_type.LibraryName)) {
      Depart();
    }
    _eventClasses.push_back(id);
  }
  if (Record() != MemberReference) {
    Depart();
  }
  return I32();
}

EventListReader::Dictionary EventListReader::ReadDictionary(std::int32_t id) {
  const std::uint8_t record = Record();
  if ((record != SystemClassWithMembersAndTypes && record != ClassWithId) || I32() != id) {
    Depart();
  }
  Define(id);
  bool withPairs = false;
  if (record == ClassWithId) {
    const std::int32_t metadata = I32();
    auto it = std::find_if(_dictionaryClasses.begin(), _dictionaryClasses.end(),
                           [metadata](const Metadata& m) { return m.Id == metadata; });
    if (it == _dictionaryClasses.end()) {
      Depart();
    }
    withPairs = it->WithPairs;
  } else {
    const std::string_view name = Text();
    // The last accepted name is remembered, so an equal one is not split and checked again.
    if (name != _dictionaryName) {
      if (!IsGeneric(name, Engine::Nrbf::DictionaryBase, {"System.String", "System.Object"})) {
        Depart();
      }
      _dictionaryName = name;
    }
    const std::int32_t members = I32();
    if (members != 3 && members != 4) {
      Depart();
    }
    // The fourth member, KeyValuePairs, exists only in this shape. Short records inherit the
    // choice through _dictionaryClasses, as it decides whether a fourth value follows.
    withPairs = members == 4;
    Expect("Version");
    Expect("Comparer");
    Expect("HashSize");
    if (withPairs) {
      Expect("KeyValuePairs");
    }
    const std::uint8_t versionKind = U8(), comparerKind = U8(), hashSizeKind = U8();
    const std::uint8_t pairsKind = withPairs ? U8() : SystemClassKind;
    if (versionKind != PrimitiveKind || hashSizeKind != PrimitiveKind) {
      Depart();
    }
    ExpectInt32Member();
    ObjectMemberInfo(comparerKind);
    ExpectInt32Member();
    if (withPairs) {
      ObjectMemberInfo(pairsKind);
    }
    _dictionaryClasses.push_back({id, withPairs});
  }

  Dictionary dictionary;
  // The dictionary's version is read past.
  I32();
  const std::uint8_t comparer = Record();
  if (comparer == MemberReference) {
    // Defined later by a record of its own, so one that names an object already read (and might close a
    // cycle) stays pending and departs at the end.
    const std::int32_t comparerId = I32();
    // Dictionaries usually share one comparer, so its id is listed once and a single definition
    // settles it.
    if (std::find(_comparers.begin(), _comparers.end(), comparerId) == _comparers.end()) {
      _comparers.push_back(comparerId);
    }
  } else if (comparer != ObjectNull) {
    Depart();
  }
  // Checked in ReadPairs, where the number of entries is known.
  dictionary.HashSize = I32();
  if (withPairs) {
    const std::uint8_t pairs = Record();
    if (pairs == MemberReference) {
      dictionary.PairsId = I32();
      // Id 0 would be taken for a dictionary without entries, and its array would never be
      // matched.
      if (dictionary.PairsId == 0) {
        Depart();
      }
    } else if (pairs != ObjectNull) {
      Depart();
    }
  }
  return dictionary;
}

// Accepts only a comparer that is still pending and has no members; its type name is read but not
// judged. Erasing the id makes a second definition depart.
void EventListReader::ReadComparer(std::uint8_t record) {
  if (record != SystemClassWithMembersAndTypes && record != ClassWithMembersAndTypes) {
    Depart();
  }
  const std::int32_t id = I32();
  auto it = std::find(_comparers.begin(), _comparers.end(), id);
  if (it == _comparers.end()) {
    Depart();
  }
  _comparers.erase(it);
  Define(id);
  Text();
  if (I32() != 0) {
    Depart();
  }
  if (record == ClassWithMembersAndTypes) {
    Library(I32());
  }
}

void EventListReader::ReadPairs(const Dictionary& dictionary, FieldMap& fields) {
  const std::int32_t id = I32();
  if (id != dictionary.PairsId) {
    Depart();
  }
  Define(id);
  if (U8() != 0 || I32() != 1) {
    Depart();
  }
  const std::int32_t length = Count();
  ObjectMemberInfo(U8());
  ChargeSlots(static_cast<std::uint64_t>(length));
  // Entries need a positive bucket count. The length is also held to what the remaining bytes can
  // contain, so 150 bytes allow at most 10 pairs, before memory is reserved for them.
  if ((length > 0 && dictionary.HashSize <= 0) ||
      static_cast<std::size_t>(length) > static_cast<std::size_t>(_end - _p) / MinimumPairBytes) {
    Depart();
  }
  fields.reserve(static_cast<std::size_t>(length));
  // Raised before use, so the first map has index 1 and the 0 of a new name means that no map has
  // held it.
  ++_mapIndex;
  for (std::int32_t i = 0; i < length; ++i) {
    ReadPairHead();
    const auto [name, number] = ReadName(static_cast<std::size_t>(i));
    // Equal names share a number even under different string ids, so a key repeated within one map
    // is found without searching the map.
    if (_nameSeenIn[number] == _mapIndex) {
      Depart();
    }
    _nameSeenIn[number] = _mapIndex;
    auto& [key, value] = fields.emplace_back();
    key.assign(name);
    ReadValue(value);
    const auto* text = std::get_if<std::string>(&value);
    // A reference takes five bytes but copies the whole text again, so output can far outgrow
    // input. Each entry is charged as it is made, which stops the growth early.
    ChargeCopy(sizeof(FieldMap::value_type) + name.size() + (text != nullptr ? text->size() : 0));
  }
}

void EventListReader::ReadPairHead() {
  const std::uint8_t record = Record();
  if (record == ClassWithId) {
    const std::int32_t id = I32();
    const std::int32_t metadata = I32();
    // As with events, a short pair record must name a pair that carried the full class
    // description.
    if (std::find(_pairClasses.begin(), _pairClasses.end(), metadata) == _pairClasses.end()) {
      Depart();
    }
    Define(id);
    return;
  }
  if (record != SystemClassWithMembersAndTypes) {
    Depart();
  }
  const std::int32_t id = I32();
  Define(id);
  const std::string_view name = Text();
  if (name != _pairName) {
    auto generic = Engine::Nrbf::SplitGenericName(name);
    if (!generic || generic->Base != Engine::Nrbf::PairBase) {
      Depart();
    }
    _pairName = name;
  }
  if (I32() != 2) {
    Depart();
  }
  Expect("key");
  Expect("value");
  const std::uint8_t keyKind = U8(), valueKind = U8();
  ObjectMemberInfo(keyKind);
  ObjectMemberInfo(valueKind);
  _pairClasses.push_back(id);
}

std::pair<std::string_view, std::uint32_t> EventListReader::ReadName(std::size_t position) {
  const std::uint8_t record = Record();
  if (record != BinaryObjectString && record != MemberReference) {
    Depart();
  }
  const std::int32_t id = I32();
  std::string_view text;
  if (record == BinaryObjectString) {
    text = DefineString(id);
  } else if (position < _lastNames.size() && _lastNames[position].Id == id) {
    // The same string the previous map named here: defined, and numbered already.
    return {_lastNames[position].Text, _lastNames[position].Number};
  } else {
    text = StringAt(id);
  }
  // Keyed by text and not by id, so one name defined twice keeps one number. The key is a view
  // into the input and copies nothing.
  auto [it, fresh] = _nameNumbers.try_emplace(text, static_cast<std::uint32_t>(_nameSeenIn.size()));
  if (fresh) {
    _nameSeenIn.push_back(0);
  }
  if (position >= _lastNames.size()) {
    _lastNames.resize(position + 1);
  }
  // Remembered for the next map: if its pair at this position refers to the same id, both the text
  // decoding and the hash lookup are skipped.
  _lastNames[position] = {id, it->second, text};
  return {text, it->second};
}

void EventListReader::ReadValue(FieldValue& value) {
  switch (Record()) {
    case BinaryObjectString: {
      value.emplace<std::string>(DefineString(I32()));
      return;
    }
    case MemberReference:
      value.emplace<std::string>(StringAt(I32()));
      return;
    case MemberPrimitiveTyped:
      value = ReadPrimitiveValue();
      return;
    case ObjectNull:
      // The value stays as emplace_back created it.
      return;
    default:
      Depart();
  }
}

// Integers of each width are widened to 64 bits. Types without a case here, such as floating
// point, depart.
FieldValue EventListReader::ReadPrimitiveValue() {
  switch (static_cast<PrimitiveType>(U8())) {
    case PrimitiveType::Boolean: {
      const std::uint8_t b = U8();
      if (b > 1) {
        Depart();
      }
      return b == 1;
    }
    case PrimitiveType::Byte:
      return std::int64_t{Fixed<std::uint8_t>()};
    case PrimitiveType::SByte:
      return std::int64_t{Fixed<std::int8_t>()};
    case PrimitiveType::Int16:
      return std::int64_t{Fixed<std::int16_t>()};
    case PrimitiveType::UInt16:
      return std::int64_t{Fixed<std::uint16_t>()};
    case PrimitiveType::Int32:
      return std::int64_t{Fixed<std::int32_t>()};
    case PrimitiveType::UInt32:
      return std::int64_t{Fixed<std::uint32_t>()};
    case PrimitiveType::Int64:
      return Fixed<std::int64_t>();
    case PrimitiveType::UInt64: {
      const auto value = Fixed<std::uint64_t>();
      // Values above 9223372036854775807 have no signed 64-bit form, and the cast would turn them
      // negative.
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Depart();
      }
      return static_cast<std::int64_t>(value);
    }
    default:
      Depart();
  }
}

std::int32_t EventListReader::Count() {
  const std::int32_t n = I32();
  if (n < 0) {
    Depart();
  }
  return n;
}

// The length comes in groups of seven bits, lowest first, with the high bit set while more follow:
// 0x85 0x01 gives 5 + 128 = 133. The view returned points into the input.
std::string_view EventListReader::Text() {
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    const std::uint8_t b = U8();
    // Four bytes supply 28 bits, so a fifth may add only three for a 31-bit length. The mask also
    // covers the continuation bit, which rules out a sixth byte.
    if (i == 4 && (b & 0xF8) != 0) {
      Depart();
    }
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) {
      break;
    }
  }
  if (static_cast<std::size_t>(_end - _p) < length) {
    Depart();
  }
  const std::string_view text(reinterpret_cast<const char*>(_p), length);
  _p += length;
  return text;
}

std::uint8_t EventListReader::RecordAfterLibraries() {
  for (;;) {
    const std::uint8_t record = U8();
    if (record != BinaryLibrary) {
      return record;
    }
    const std::int32_t id = I32();
    const std::string_view name = Text();
    // Ids must be unique here, since Library returns the first match.
    for (const auto& library : _libraries) {
      if (library.first == id) {
        Depart();
      }
    }
    _libraries.emplace_back(id, name);
  }
}

void EventListReader::ObjectMemberInfo(std::uint8_t kind) {
  switch (kind) {
    case PrimitiveArrayKind: {
      const std::uint8_t code = U8();
      if (code < 1 || code > 16 || code == 4) {
        Depart();
      }
      break;
    }
    case SystemClassKind:
      Text();
      break;
    case ClassKind:
      Text();
      I32();
      break;
    // These kinds carry no additional information, so no byte is consumed.
    case 1:
    case 2:
    case 5:
    case 6:
      break;
    default:
      Depart();
  }
}

void EventListReader::ExpectInt32Member() {
  if (U8() != Int32Code) {
    Depart();
  }
}

void EventListReader::Grow(std::vector<std::uint32_t>& table, std::size_t index) const {
  // At least doubles the table, up to the highest permitted id: 47 entries asked for index 47
  // become 94. Define has already checked the id against the limit, so the index always fits.
  table.resize(std::min(static_cast<std::size_t>(_idLimit) + 1, std::max(index + 1, 2 * table.size())));
}

std::string_view EventListReader::DefineString(std::int32_t id) {
  // Strings are looked up only in the table of positive ids.
  if (id < 0) {
    Depart();
  }
  Define(id);
  // Replaces the mark set by Define. It must come before Text moves the cursor: a length at offset
  // 100 is stored as 102.
  _positive[static_cast<std::size_t>(id)] = static_cast<std::uint32_t>(_p - _begin) + 2;
  return Text();
}

std::string_view EventListReader::StringAt(std::int32_t id) const {
  // Departs for ids that are undefined so far, which includes forward references, and for ids of
  // objects that are not strings.
  if (id <= 0 || id >= static_cast<std::int64_t>(_positive.size()) ||
      _positive[static_cast<std::size_t>(id)] < 2) {
    Depart();
  }
  // The length was checked when the string was read.
  const std::uint8_t* p = _begin + (_positive[static_cast<std::size_t>(id)] - 2);
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) {
      break;
    }
  }
  return {reinterpret_cast<const char*>(p), length};
}

void EventListReader::ChargeSlots(std::uint64_t n) {
  // Compared before subtracting, because the unsigned budget would wrap around.
  if (n > _slots) {
    Depart();
  }
  _slots -= n;
}

void EventListReader::ChargeCopy(std::uint64_t n) {
  _copied += n;
  if (_copied > _copyLimit) {
    Depart();
  }
}

std::string_view EventListReader::Library(std::int32_t id) const {
  for (const auto& library : _libraries) {
    if (library.first == id) {
      return library.second;
    }
  }
  Depart();
}

}  // namespace ZNV::Kit::EventKit
