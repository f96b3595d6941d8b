#include "kits/event_kit/Event.h"

#include <stdexcept>
#include <variant>

#include "engine/serialization/JsonWriter.h"

namespace ZNV::Kit::EventKit {

namespace {

struct FieldWriter {
  Engine::JsonWriter& Json;
  void operator()(std::monostate) const { Json.Null(); }
  void operator()(const std::string& text) const { Json.String(text); }
  void operator()(std::int64_t number) const { Json.Int(number); }
  void operator()(bool flag) const { Json.Bool(flag); }
};

}  // namespace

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

EventPtr Event::Builder::Build() const { return EventPtr(new Event(_fields)); }

const FieldValue* Event::Find(std::string_view fieldName) const {
  for (const auto& [name, value] : _fields) {
    if (name == fieldName) {
      return &value;
    }
  }
  return nullptr;
}

std::string Event::ToJson(const std::vector<EventPtr>& events) {
  Engine::JsonWriter json;
  json.Reserve(64 + events.size() * 320);
  json.BeginObject().Key("events").BeginArray();
  for (const EventPtr& event : events) {
    json.BeginObject();
    for (const auto& [name, value] : event->_fields) {
      json.Key(name);
      std::visit(FieldWriter{json}, value);
    }
    json.EndObject();
  }
  json.EndArray().EndObject();
  return json.Take();
}

void Event::CheckNotNull(const std::optional<std::string>& o) {
  if (!o) {
    throw std::invalid_argument("Should not be null");
  }
}

EventPtr Event::FromStoredFields(FieldMap fields) { return EventPtr(new Event(std::move(fields))); }

}  // namespace ZNV::Kit::EventKit
