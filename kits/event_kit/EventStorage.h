// The sender's offline events in "<data dir>/event-storage-path-4.dat": an MS-NRBF list of event records.
// The whole list is read or written at once; writes go through a temporary file and a rename.
#pragma once

#include <filesystem>
#include <vector>

#include "kits/event_kit/Event.h"

namespace ZNV::Kit::EventKit {

class EventStorage {
 public:
  static std::filesystem::path EventStorageFilePath();

  // An empty list when there is no file (none is made); the reader's error for a damaged one.
  std::vector<EventPtr> GetSavedEvents() const;
  void SaveEvents(const std::vector<EventPtr>& events) const;
};

}  // namespace ZNV::Kit::EventKit
