/*
 * Loads and saves the offline events as one list: reading decodes the file into field maps and
 * rebuilds an event from each, and saving encodes the complete list passed in, so it replaces what
 * was stored before.
 */
#include "kits/event_kit/EventStorage.h"

#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "kits/event_kit/EventListStream.h"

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
  std::vector<FieldMap> stored = ReadEventList(*bytes);
  events.reserve(stored.size());
  // Keeps the file's order, which EventSender relies on when it drops events from the front.
  for (FieldMap& fields : stored) {
    events.push_back(Event::FromStoredFields(std::move(fields)));
  }
  return events;
}

void EventStorage::SaveEvents(const std::vector<EventPtr>& events) const {
  Engine::Files::WriteAtomic(_path, WriteEventList(events));
}

}  // namespace ZNV::Kit::EventKit
