/*
 * Encodes field maps as one serialized list in a single forward pass. References may precede their
 * targets, so ids are fixed before the records are written: list, library and array have constant
 * ids, events and dictionaries get consecutive blocks, and the rest draw on the counter _next.
 * Write drives the order, and the helpers emit a full class description once and refer to it
 * afterwards. Since the counter and the remembered ids persist in members, a writer is meant for
 * one Write.
 */
#include "kits/event_kit/EventListWriter.h"

#include "engine/serialization/NrbfGraph.h"
#include "kits/event_kit/EventListLayout.h"

namespace ZNV::Kit::EventKit {

using Engine::Nrbf::FieldMap;
using Engine::Nrbf::FieldValue;
using Engine::Nrbf::PrimitiveType;

// Guides only the reservation, not the output. Names are counted in full for each event although
// repeats become short references, so lists with recurring names are estimated high.
std::size_t EventListWriter::EstimatedSize() const {
  const std::size_t pairType = EventListLayout::PairType().size();
  std::size_t bytes = 1024 + EventListLayout::DictionaryType().size() +
                      EventListLayout::ComparerType().size() + 2 * pairType + 3 * _type.ClassName.size() +
                      2 * _type.LibraryName.size();
  for (const FieldMap* fields : _events) {
    bytes += 64 + pairType;
    for (const auto& [name, value] : *fields) {
      const auto* text = std::get_if<std::string>(&value);
      bytes += 32 + name.size() + (text != nullptr ? text->size() : 0);
    }
  }
  return bytes;
}

std::string EventListWriter::Write() {
  constexpr std::int32_t ListId = 1, LibraryId = 2, ItemsId = 3;
  const auto size = static_cast<std::int32_t>(_events.size());
  const std::int32_t capacity = EventListLayout::ListCapacity(_events.size());
  _out.Reserve(EstimatedSize());
  // For two events with fields the ids run: events 4 and 5, dictionaries 6 and 7, comparer 8, pair
  // arrays 9 and 10, first pair -11, first name 12.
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
  _out.Text(EventListLayout::ListType(_type));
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
  // The version equals the size, as after one Add per element.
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
  // Fills the unused capacity: five events in an array of eight leave three nulls.
  _out.Nulls(static_cast<std::size_t>(capacity - size));

  for (std::int32_t i = 0; i < size; ++i) {
    // The first event carries the class description, and the others name its id instead of
    // repeating it.
    if (i == 0) {
      _out.U8(5);
      _out.I32(firstEventId);
      _out.Text(_type.ClassName);
      _out.I32(1);
      _out.Text("_fields");
      _out.U8(3);
      _out.Text(EventListLayout::DictionaryType());
      _out.I32(LibraryId);
    } else {
      _out.U8(1);
      _out.I32(firstEventId + i);
      _out.I32(firstEventId);
    }
    _out.Reference(firstDictionaryId + i);
  }

  // Ids go to the comparer when the first dictionary names it, then to each pair array in turn.
  std::int32_t pairArrays = 0;
  for (std::int32_t i = 0; i < size; ++i) {
    const FieldMap& fields = *_events[static_cast<std::size_t>(i)];
    WriteDictionaryHead(firstDictionaryId + i, !fields.empty());
    _out.I32(static_cast<std::int32_t>(fields.size()));
    // Taken before the first pair array's id, so the arrays follow it without gaps. An empty list
    // never gets here and writes no comparer.
    if (_comparerId == 0) {
      _comparerId = _next++;
    }
    _out.Reference(_comparerId);
    _out.I32(fields.empty() ? 0 : EventListLayout::HashSize(fields.size()));
    // An empty map was announced with three members, so a fourth value here would shift all that
    // follows.
    if (!fields.empty()) {
      _out.Reference(_next++);
      ++pairArrays;
    }
  }

  if (_comparerId != 0) {
    _out.U8(4);
    _out.I32(_comparerId);
    _out.Text(EventListLayout::ComparerType());
    _out.I32(0);
  }
  // Repeats the numbering of the loop above, which gave non-empty maps consecutive ids after the
  // comparer. Both loops must skip the same maps, or references would point to the wrong arrays.
  std::int32_t arrayId = _comparerId + 1;
  if (pairArrays > 0) {
    for (const FieldMap* fields : _events) {
      if (!fields->empty()) {
        WritePairs(arrayId++, *fields);
      }
    }
  }
  _out.MessageEnd();
  return _out.Take();
}

// A dictionary that never held an entry has no KeyValuePairs member, so its metadata differs.
void EventListWriter::WriteDictionaryHead(std::int32_t id, bool withPairs) {
  // Each of the two shapes keeps its own description id. The reference lets the assignment below
  // reach the right member.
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
  _out.Text(EventListLayout::DictionaryType());
  _out.I32(withPairs ? 4 : 3);
  _out.Text("Version");
  _out.Text("Comparer");
  _out.Text("HashSize");
  if (withPairs) {
    _out.Text("KeyValuePairs");
  }
  // Kinds of all members come first, then their type details in the same order. The caller must
  // append the values next.
  _out.U8(0);
  _out.U8(3);
  _out.U8(0);
  if (withPairs) {
    _out.U8(3);
  }
  _out.U8(8);
  _out.Text(EventListLayout::ComparerType());
  _out.U8(8);
  if (withPairs) {
    _out.Text(EventListLayout::PairType() + "[]");
  }
}

void EventListWriter::WritePairs(std::int32_t id, const FieldMap& fields) {
  _out.U8(7);
  _out.I32(id);
  _out.U8(0);
  _out.I32(1);
  _out.I32(static_cast<std::int32_t>(fields.size()));
  _out.U8(3);
  _out.Text(EventListLayout::PairType());
  for (std::size_t position = 0; position < fields.size(); ++position) {
    // Pairs are structs and take negative ids, but they use up numbers of the shared counter, so
    // no magnitude occurs twice.
    const std::int32_t pairId = -(_next++);
    if (_pairMetadataId == 0) {
      _pairMetadataId = pairId;
      _out.U8(4);
      _out.I32(pairId);
      _out.Text(EventListLayout::PairType());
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
    WriteName(position, fields[position].first);
    WriteValue(fields[position].second);
  }
}

void EventListWriter::WriteName(std::size_t position, std::string_view name) {
  if (position >= _lastNames.size()) {
    _lastNames.resize(position + 1);
  }
  auto& last = _lastNames[position];
  // Maps with the same fields in the same order match here and avoid the lookup. Id 0 marks a
  // place that has not been used yet.
  if (last.second != 0 && last.first == name) {
    _out.Reference(last.second);
    return;
  }
  // The id is only proposed here. The counter moves on solely when the name is new, so the stored
  // id and the written one agree.
  auto [it, fresh] = _names.try_emplace(name, _next);
  if (fresh) {
    _out.U8(6);
    _out.I32(_next++);
    _out.Text(name);
  } else {
    _out.Reference(it->second);
  }
  last = {name, it->second};
}

void EventListWriter::WriteValue(const FieldValue& value) {
  // Text values always get a record and id of their own, even when equal; only names are shared.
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
    // Whatever is neither text, integer nor boolean is written as a null record, which has no id.
    _out.U8(10);
  }
}

}  // namespace ZNV::Kit::EventKit
