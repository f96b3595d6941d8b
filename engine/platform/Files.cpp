#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

std::string Files::ReadAll(const std::filesystem::path& path) {
  // Sized from fstat and read in place: the event storage reads its whole file on every load.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail("cannot open", path, errno);
  }
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
  }
  std::size_t size = 0;
  char more[4096];
  for (;;) {
    // Past the size fstat gave, into a small buffer: most reads end there, and a file still growing goes on.
    const bool full = size == bytes.size();
    const ssize_t n =
        full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      ::close(fd);
      Fail("cannot read", path, error);
    }
    if (n == 0) {
      break;
    }
    if (full) {
      bytes.append(more, static_cast<std::size_t>(n));
    }
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(size);
  return bytes;
}

void Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("cannot create", temp, errno);
  }
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      Fail("cannot write", temp, error);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  const int synced = ::fsync(fd);
  const int syncError = errno;
  const int closed = ::close(fd);
  const int closeError = errno;
  if (synced != 0 || closed != 0) {
    ::unlink(temp.c_str());
    Fail("cannot flush", temp, synced != 0 ? syncError : closeError);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail("cannot replace", path, error);
  }
}

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  const bool removed = std::filesystem::remove(path, ec);
  if (ec) {
    throw FileError("cannot delete " + path.string() + ": " + ec.message());
  }
  return removed;
}

void Files::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Fail("cannot move " + from.string() + " to", to, errno);
  }
}

}  // namespace Engine
