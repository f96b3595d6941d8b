// Writes an event list in the .NET formatter's record order and id numbering, straight from the events'
// own field maps into one buffer reserved up front.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serialization/NrbfFieldMap.h"
#include "engine/serialization/NrbfWriter.h"
#include "kits/event_kit/EventListStream.h"

namespace ZNV::Kit::EventKit {

class EventListWriter {
 public:
  // The maps must outlive the writer.
  EventListWriter(std::span<const Engine::Nrbf::FieldMap* const> events, const EventListType& type)
      : _events(events), _type(type) {}

  std::string Write();

 private:
  std::size_t EstimatedSize() const;
  void WriteDictionaryHead(std::int32_t id, bool withPairs);
  void WritePairs(std::int32_t id, const Engine::Nrbf::FieldMap& fields);
  void WriteName(std::size_t position, std::string_view name);
  void WriteValue(const Engine::Nrbf::FieldValue& value);

  std::span<const Engine::Nrbf::FieldMap* const> _events;
  const EventListType& _type;
  Engine::Nrbf::Writer _out;
  std::int32_t _next = 1;
  std::int32_t _comparerId = 0;
  std::int32_t _dictionaryWithPairs = 0;
  std::int32_t _dictionaryWithoutPairs = 0;
  std::int32_t _pairMetadataId = 0;
  // Equal field names are written once. Events mostly repeat the previous event's names in the same
  // places, so each place remembers its last name before the map is asked.
  std::vector<std::pair<std::string_view, std::int32_t>> _lastNames;
  std::unordered_map<std::string_view, std::int32_t> _names;
};

}  // namespace ZNV::Kit::EventKit
