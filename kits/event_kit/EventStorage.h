// The sender's offline events in "<data dir>/event-storage-path-4.dat": an MS-NRBF list of event records.
// The whole list is read or written at once; writes go through a temporary file and a rename.
#pragma once

#include <filesystem>
#include <vector>

#include "kits/event_kit/Event.h"

namespace ZNV::Kit::EventKit {

class EventStorage {
 public:
  // Where the storage of a sender made now lives.
  static std::filesystem::path EventStorageFilePath();

  // Fixes the file's path for the storage's life, so reads and writes always meet.
  EventStorage() : _path(EventStorageFilePath()) {}
  const std::filesystem::path& Path() const { return _path; }

  // An empty list when there is no file (none is made); the reader's error for a damaged one, and
  // Engine::FileUnopenable for something there that cannot be opened.
  std::vector<EventPtr> GetSavedEvents() const;
  // Throws Engine::FileError; something at the path that cannot be opened is never replaced.
  void SaveEvents(const std::vector<EventPtr>& events) const;

 private:
  std::filesystem::path _path;
};

}  // namespace ZNV::Kit::EventKit
