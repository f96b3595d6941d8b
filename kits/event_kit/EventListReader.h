// Reads an event list laid out as the .NET formatter and EventListWriter lay it out, in one pass over the
// bytes and with no object graph: records in the formatter's order, names and values copied once, straight
// into the field maps. A stream that departs from that layout in any way (another record order or kind, a
// shared object, anything malformed) reads as nothing; the caller then reads it through the object graph,
// which takes every arrangement and says what is wrong with a bad stream. Whatever this reader accepts, the
// graph reader accepts too and reads the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kits/event_kit/EventListStream.h"

namespace ZNV::Kit::EventKit {

class EventListReader {
 public:
  EventListReader(std::string_view bytes, const EventListType& type);

  std::optional<std::vector<FieldMap>> Read();

 private:
  struct Departure {};
  struct Dictionary {
    std::int32_t HashSize = 0;
    std::int32_t PairsId = 0;  // 0 when it holds no entries
  };
  struct Metadata {
    std::int32_t Id;
    bool WithPairs;
  };
  [[noreturn]] static void Depart() { throw Departure{}; }

  void ReadList(std::vector<FieldMap>& events);
  std::vector<std::int32_t> ReadItems(std::int32_t itemsId, std::int32_t size);
  std::int32_t ReadEvent(std::int32_t id);
  Dictionary ReadDictionary(std::int32_t id);
  void ReadComparer(std::uint8_t record);
  void ReadPairs(const Dictionary& dictionary, FieldMap& fields);
  void ReadPairHead();
  // A field name, defined here or referred to, and its number among the distinct names.
  std::pair<std::string_view, std::uint32_t> ReadName(std::size_t position);
  void ReadValue(FieldValue& value);
  FieldValue ReadPrimitiveValue();

  std::uint8_t U8() {
    if (_p == _end) {
      Depart();
    }
    return *_p++;
  }
  template <typename T>
  T Fixed() {
    if (static_cast<std::size_t>(_end - _p) < sizeof(T)) {
      Depart();
    }
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits |= std::uint64_t{_p[i]} << (8 * i);
    }
    _p += sizeof(T);
    return static_cast<T>(bits);
  }
  std::int32_t I32() { return Fixed<std::int32_t>(); }
  std::int32_t Count();
  std::string_view Text();
  // The next record's type, after any library records.
  std::uint8_t Record() {
    constexpr std::uint8_t BinaryLibrary = 12;
    if (_p != _end && *_p != BinaryLibrary) {
      return *_p++;
    }
    return RecordAfterLibraries();
  }
  std::uint8_t RecordAfterLibraries();
  // Reads the additional information of a member of that binary type; a primitive member departs.
  void ObjectMemberInfo(std::uint8_t kind);
  void ExpectInt32Member();
  void Expect(std::string_view text) {
    if (Text() != text) {
      Depart();
    }
  }

  void Define(std::int32_t id) {
    const bool positive = id > 0;
    const std::int64_t magnitude = positive ? std::int64_t{id} : -std::int64_t{id};
    if (id == 0 || magnitude > _idLimit) {
      Depart();
    }
    const auto index = static_cast<std::size_t>(magnitude);
    auto& table = positive ? _positive : _negative;
    if (index >= table.size()) {
      Grow(table, index);
    }
    if (table[index] != 0) {
      Depart();
    }
    table[index] = 1;
  }
  void Grow(std::vector<std::uint32_t>& table, std::size_t index) const;
  // Reads the text of a string record with that id.
  std::string_view DefineString(std::int32_t id);
  // The text of a defined string id.
  std::string_view StringAt(std::int32_t id) const;
  void ChargeSlots(std::uint64_t n);
  void ChargeCopy(std::uint64_t n);
  std::string_view Library(std::int32_t id) const;

  const std::uint8_t* const _begin;
  const std::uint8_t* _p;
  const std::uint8_t* const _end;
  const EventListType& _type;
  // Writers number objects upwards from 1 (structs downwards from -1), one per record of at least five
  // bytes; ids beyond that depart.
  const std::int64_t _idLimit;
  std::uint64_t _slots;
  std::uint64_t _copyLimit;
  std::uint64_t _copied = 0;

  // Per id: 0 when undefined, 1 for an object, and for a string 2 + the offset of its length.
  std::vector<std::uint32_t> _positive;
  std::vector<std::uint32_t> _negative;
  std::unordered_map<std::string_view, std::uint32_t> _nameNumbers;
  // Per name number, 1 + the index of the last map that held it.
  std::vector<std::uint32_t> _nameSeenIn;
  // Maps mostly name the previous map's strings in the same places, so each place remembers its last one.
  struct LastName {
    std::int32_t Id = 0;
    std::uint32_t Number = 0;
    std::string_view Text;
  };
  std::vector<LastName> _lastNames;
  std::uint32_t _mapIndex = 0;

  std::vector<std::pair<std::int32_t, std::string_view>> _libraries;
  std::vector<std::int32_t> _eventClasses;
  std::vector<Metadata> _dictionaryClasses;
  std::vector<std::int32_t> _pairClasses;
  std::string_view _dictionaryName;
  std::string_view _pairName;
  // Comparers the dictionaries refer to and the stream has yet to define.
  std::vector<std::int32_t> _comparers;
};

}  // namespace ZNV::Kit::EventKit
