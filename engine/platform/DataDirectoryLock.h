// The one program at a time on a data directory: an advisory lock (flock) on its lock file, held from the
// start of a run to its end. The system drops the lock when its holder ends in any way, kill -9 included,
// so a lock is never left behind; the file itself stays, holding the last holder's process id.
#pragma once

#include <filesystem>

#include "engine/platform/Files.h"

namespace Engine {

// Another program holds the data directory's lock; the message names the directory.
class DataDirectoryInUse : public FileError {
 public:
  using FileError::FileError;
};

class DataDirectoryLock {
 public:
  static constexpr const char* FileName = "instance.lock";

  // Takes the lock of `directory` without waiting. Throws DataDirectoryInUse, naming the directory and the
  // holder's process id when it is known, while another holds it; FileError when the lock file cannot be
  // made or locked.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  int _fd = -1;
};

}  // namespace Engine
