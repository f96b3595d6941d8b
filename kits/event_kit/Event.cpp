/*
 * Builds flat events from named fields and joins their JSON texts into one post body. A builder
 * gathers the fields in order, and Build hands a copy to the Event constructor, which renders the
 * JSON at once. Join then only concatenates those finished texts, so both ToJson functions give
 * the same body for the same list. Stored fields reach the same constructor without passing
 * through a builder.
 */
#include "kits/event_kit/Event.h"

#include <charconv>
#include <iterator>
#include <stdexcept>
#include <variant>

#include "engine/serialization/JsonWriter.h"

namespace ZNV::Kit::EventKit {

namespace {

struct FieldWriter {
  std::string& Out;
  void operator()(std::monostate) const { Out += "null"; }
  void operator()(const std::string& text) const { Engine::JsonWriter::AppendEscaped(Out, text); }
  void operator()(std::int64_t number) const {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    // No terminator is written, hence the append up to result.ptr.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    Out.append(digits, result.ptr);
  }
  void operator()(bool flag) const { Out += flag ? "true" : "false"; }
};

}  // namespace

Event::Event(FieldMap fields) : _fields(std::move(fields)) {
  // Written with the JSON writer's own escaping, without its container bookkeeping: an event is one flat
  // object.
  std::size_t estimate = 2;
  for (const auto& [name, value] : _fields) {
    const auto* text = std::get_if<std::string>(&value);
    // The 6 covers four quotes, a colon and a comma; the eighth leaves room for escapes. A 5-byte
    // name with a 16-byte text adds 5 + 18 + 6 = 29. A low estimate only costs a reallocation.
    estimate += name.size() + (text != nullptr ? text->size() + text->size() / 8 : 20) + 6;
  }
  _json.reserve(estimate);
  _json += '{';
  bool first = true;
  for (const auto& [name, value] : _fields) {
    if (!first) {
      _json += ',';
    }
    first = false;
    Engine::JsonWriter::AppendEscaped(_json, name);
    _json += ':';
    std::visit(FieldWriter{_json}, value);
  }
  _json += '}';
}

// std::make_shared cannot reach Event's private constructor; this nested type can, and offers it
// publicly.
struct Event::Made : Event {
  explicit Made(FieldMap fields) : Event(std::move(fields)) {}
};

Event::Builder::Builder(std::string eventType, std::string eventValue) {
  _fields.reserve(12);
  _fields.emplace_back("event_type", std::move(eventType));
  _fields.emplace_back("value", std::move(eventValue));
}

Event::Builder& Event::Builder::Put(std::string fieldName, FieldValue fieldValue) {
  for (const auto& [name, value] : _fields) {
    if (name == fieldName) {
      throw std::invalid_argument("Key already put: " + fieldName);
    }
  }
  _fields.emplace_back(std::move(fieldName), std::move(fieldValue));
  return *this;
}

EventPtr Event::Builder::Build() const {
  return std::make_shared<const Made>(_fields);
}

const FieldValue* Event::Find(std::string_view fieldName) const {
  for (const auto& [name, value] : _fields) {
    if (name == fieldName) {
      return &value;
    }
  }
  return nullptr;
}

Event::EventList::EventList(const std::vector<EventPtr>& events) : _events(events) {
  Events.reserve(events.size());
  for (const EventPtr& event : events) {
    // Shares the event's ownership and points at its map.
    Events.emplace_back(event, &event->_fields);
  }
}

// Uses the private pointers, so changing the public Events does not alter the JSON.
std::string Event::EventList::ToJson() const {
  return Join(_events);
}

std::string Event::ToJson(const std::vector<EventPtr>& events) {
  return Join(events);
}

std::string Event::Join(const std::vector<EventPtr>& events) {
  std::size_t bytes = 0;
  for (const EventPtr& event : events) {
    bytes += event->_json.size();
  }
  std::string out;
  // Two events of 10 and 20 bytes reserve 13 + 30 + 1 = 44, the exact length.
  out.reserve(BodySize(events.size(), bytes));
  out += "{\"events\":[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) {
      out += ',';
    }
    out += events[i]->_json;
  }
  out += "]}";
  return out;
}

void Event::CheckNotNull(const std::optional<std::string>& o) {
  if (!o) {
    throw std::invalid_argument("Should not be null");
  }
}

// Put's duplicate check does not run here; for a repeated name, Find returns the first.
EventPtr Event::FromStoredFields(FieldMap fields) {
  return std::make_shared<const Made>(std::move(fields));
}

}  // namespace ZNV::Kit::EventKit
