// An analytics event: an ordered, immutable set of named fields (text, 64-bit integer, boolean or null),
// made through Event::Builder. ToJson turns a list of events into the body the event endpoint receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serialization/NrbfFieldMap.h"

namespace ZNV::Kit::EventKit {

using FieldValue = Engine::Nrbf::FieldValue;
using FieldMap = Engine::Nrbf::FieldMap;

class Event;
// Built events are shared, never changed, between the sender's lists and a post body.
using EventPtr = std::shared_ptr<const Event>;

class Event {
 public:
  class Builder {
   public:
    // Puts "event_type" then "value".
    Builder(std::string eventType, std::string eventValue);
    // Appends a field; std::invalid_argument "Key already put: <name>" when the name is present.
    Builder& Put(std::string fieldName, FieldValue fieldValue);
    Builder& Put(std::string fieldName, const char* text) {
      return Put(std::move(fieldName), std::string(text));
    }
    // A null field: without this a null would be taken as a text pointer.
    Builder& Put(std::string fieldName, std::nullptr_t) { return Put(std::move(fieldName), FieldValue{}); }
    // Any integer, as the 64-bit integer field; without this a literal 0 would be taken as a text pointer.
    // std::out_of_range for an unsigned value above the 64-bit signed range.
    template <typename Integer>
    requires std::is_integral_v<Integer> &&
        (!std::is_same_v<Integer, bool>)Builder& Put(std::string fieldName, Integer number) {
      if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) >= sizeof(std::int64_t)) {
        if (number > static_cast<Integer>(INT64_MAX)) {
          throw std::out_of_range("The value of " + fieldName + " is above the 64-bit integer range");
        }
      }
      return Put(std::move(fieldName), FieldValue{static_cast<std::int64_t>(number)});
    }
    // A new event with a copy of the fields put so far; the builder stays usable.
    EventPtr Build() const;
    const FieldMap& Fields() const { return _fields; }

   private:
    FieldMap _fields;
  };

  // The envelope of a post body: the events' own field maps, in list order, shared with the events rather
  // than copied.
  class EventList {
   public:
    explicit EventList(const std::vector<EventPtr>& events);
    // {"events":[{...},...]}
    std::string ToJson() const;

    std::vector<std::shared_ptr<const FieldMap>> Events;

   private:
    std::vector<EventPtr> _events;
  };

  const FieldMap& Fields() const { return _fields; }
  // The field's value, or nullptr when absent.
  const FieldValue* Find(std::string_view fieldName) const;
  // This event's JSON object, rendered once when the event is made: an event never changes, so a retried
  // or split batch reuses it.
  const std::string& Json() const { return _json; }

  // The EventList of the events as JSON: compact, members in field order, standard escaping, non-ASCII as
  // UTF-8.
  static std::string ToJson(const std::vector<EventPtr>& events);
  // The bytes of the body of `events` events whose Json() texts add up to `eventBytes`.
  static constexpr std::size_t BodySize(std::size_t events, std::size_t eventBytes) {
    return EnvelopeBytes + eventBytes + (events > 0 ? events - 1 : 0);
  }
  // std::invalid_argument "Should not be null" for an absent value.
  static void CheckNotNull(const std::optional<std::string>& o);

  // An event read back from storage.
  static EventPtr FromStoredFields(FieldMap fields);

 private:
  // An event and its shared count in one allocation: a stored list is hundreds of events.
  struct Made;
  // {"events":[ and ]}
  static constexpr std::size_t EnvelopeBytes = 13;

  explicit Event(FieldMap fields);
  static std::string Join(const std::vector<EventPtr>& events);

  FieldMap _fields;
  std::string _json;
};

}  // namespace ZNV::Kit::EventKit
