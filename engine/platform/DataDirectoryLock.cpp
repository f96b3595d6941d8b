#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine {

namespace {

// The process id the holder wrote, as text, or nothing when it has not yet or it is not one.
std::string HolderOf(int fd) {
  char buffer[24] = {};
  const ssize_t read = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (read <= 0) {
    return {};
  }
  std::string text(buffer, static_cast<std::size_t>(read));
  if (text.find_first_not_of("0123456789") != std::string::npos) {
    return {};
  }
  return text;
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / FileName;
  _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (_fd < 0) {
    throw FileError("cannot use the data directory " + directory.string() + ": cannot open its lock file " +
                    path.string() + ": " + std::strerror(errno));
  }
  int locked = 0;
  do {
    locked = ::flock(_fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? HolderOf(_fd) : std::string();
    ::close(_fd);
    if (error == EWOULDBLOCK) {
      throw DataDirectoryInUse("cannot use the data directory " + directory.string() +
                               ": another program is running on it" +
                               (holder.empty() ? std::string() : " (process " + holder + ")") +
                               "; end it first, or give this one another --data-dir");
    }
    throw FileError("cannot use the data directory " + directory.string() + ": cannot lock " + path.string() +
                    ": " + std::strerror(error));
  }
  // Only for the message of a program refused later; the lock itself is what keeps it out.
  const std::string pid = std::to_string(::getpid());
  if (::ftruncate(_fd, 0) == 0) {
    (void)!::pwrite(_fd, pid.data(), pid.size(), 0);
  }
}

DataDirectoryLock::~DataDirectoryLock() {
  // Closing the only descriptor of the open file releases the lock.
  ::close(_fd);
}

}  // namespace Engine
