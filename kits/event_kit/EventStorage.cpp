#include "kits/event_kit/EventStorage.h"

#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace ZNV::Kit::EventKit {

std::filesystem::path EventStorage::EventStorageFilePath() {
  return Engine::Application::PersistentDataPath() / "event-storage-path-4.dat";
}

std::vector<EventPtr> EventStorage::GetSavedEvents() const {
  std::vector<EventPtr> events;
  const std::optional<std::string> bytes = Engine::Files::ReadIfPresent(_path);
  if (!bytes) {
    return events;
  }
  std::vector<FieldMap> stored = Engine::Nrbf::ReadEventList(*bytes);
  events.reserve(stored.size());
  for (FieldMap& fields : stored) {
    events.push_back(Event::FromStoredFields(std::move(fields)));
  }
  return events;
}

void EventStorage::SaveEvents(const std::vector<EventPtr>& events) const {
  std::vector<FieldMap> fields;
  fields.reserve(events.size());
  for (const EventPtr& event : events) {
    fields.push_back(event->Fields());
  }
  Engine::Files::WriteAtomic(_path, Engine::Nrbf::WriteEventList(fields));
}

}  // namespace ZNV::Kit::EventKit
