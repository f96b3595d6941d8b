#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

namespace Engine {

namespace {

// Takes the error number as an argument because cleanup calls made before the throw can overwrite
// errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

std::string Files::ReadAll(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadIfPresent(path);
  // Only an absent file arrives here as no value; other failures have already thrown inside
  // ReadIfPresent.
  if (!bytes) {
    Fail("cannot open", path, ENOENT);
  }
  return std::move(*bytes);
}

std::optional<std::string> Files::ReadIfPresent(const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO in the file's place cannot hold the caller up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) {
      return std::nullopt;
    }
    throw FileUnopenable("cannot open " + path.string() + ": " + std::strerror(error));
  }
  struct stat info {};
  // Checks the open descriptor rather than the path, so the type and size belong to the very file
  // being read, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileUnopenable("cannot open " + path.string() + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileUnopenable("cannot open " + path.string() + ": not a regular file");
  }
  const auto tooLarge = [&path] {
    return FileError("cannot read " + path.string() + ": larger than " + std::to_string(MaxReadBytes) +
                     " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > MaxReadBytes) {
    ::close(fd);
    throw tooLarge();
  }
  // Sized from fstat and read in place: the event storage reads its whole file on every load.
  std::string bytes;
  if (info.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
  }
  std::size_t size = 0;
  char more[4096];
  for (;;) {
    // Past the size fstat gave, into a small buffer: most reads end there, and a file still growing goes on.
    const bool full = size == bytes.size();
    // For a steady 10-byte file, the first read may fill all 10 bytes; the next goes to the small
    // buffer, returns 0 and ends the loop. If 5 bytes were added meanwhile, they land in the small
    // buffer and are appended, making 15.
    const ssize_t n =
        full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so the same read is tried again.
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      ::close(fd);
      throw FileUnopenable("cannot read " + path.string() + ": " + std::strerror(error));
    }
    if (n == 0) {
      break;
    }
    size += static_cast<std::size_t>(n);
    if (size > MaxReadBytes) {
      // Grown since the check above.
      ::close(fd);
      throw tooLarge();
    }
    if (full) {
      bytes.append(more, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // A file that shrank after fstat leaves unread zero bytes at the end of the buffer; this cuts
  // them off.
  bytes.resize(size);
  return bytes;
}

void Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // lstat looks at a link itself, so a dangling link counts as something present; the probe then
  // fails to open it and the write is refused. When lstat finds nothing, the probe is skipped.
  if (struct stat info{}; ::lstat(path.c_str(), &info) == 0) {
    const int probe = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int error = errno;
    struct stat opened {};
    const bool regular = probe >= 0 && ::fstat(probe, &opened) == 0 && S_ISREG(opened.st_mode);
    if (probe >= 0) {
      ::close(probe);
    }
    if (!regular) {
      throw FileUnopenable("cannot replace " + path.string() + ": it cannot be opened (" +
                           (probe < 0 ? std::strerror(error) : "not a regular file") +
                           ") and is left as it is");
    }
  }
  // A name of its own per write, so that two writers on one directory never share a temporary file.
  std::random_device entropy;
  std::filesystem::path temp;
  int fd = -1;
  // O_EXCL makes an existing name fail instead of being reused. A name collision is retried with a
  // new nonce, up to nine attempts in all; any other error ends the loop at once.
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = TemporaryNameFor(path, static_cast<long>(::getpid()),
                            (static_cast<std::uint64_t>(entropy()) << 32) | entropy());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && (errno != EEXIST || attempt == 8)) {
      Fail("cannot create", temp, errno);
    }
  }
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  // One write may accept only part of the data, so the pointer and the remaining count advance
  // together. Empty input skips the loop and produces an empty file.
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
  // Flushed before the rename, or a power loss may bring up the new name over data never written. A killed
  // process needs neither this flush nor the directory's (the rename is atomic and the page cache outlives
  // the process): both are for power loss. One fsync after the rename, which ext4 and XFS let commit the
  // rename too, would leave nothing ordering the data before the rename.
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
  // The rename itself lives in the directory: without this a crash may bring back the old file.
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    Fail("cannot open the directory of", path, errno);
  }
  const int dirSynced = ::fsync(dir);
  const int dirError = errno;
  ::close(dir);
  if (dirSynced != 0) {
    Fail("cannot flush the directory of", path, dirError);
  }
}

std::filesystem::path Files::TemporaryNameFor(const std::filesystem::path& path, long pid,
                                              std::uint64_t nonce) {
  // The longest suffix fits: 5 characters of mark, up to 20 for a 64-bit pid, a dash, 16 digits
  // and the null make 43.
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%s%ld-%016llx", TemporaryMark, pid,
                static_cast<unsigned long long>(nonce));
  std::filesystem::path temp = path;
  // Appends to the file name without a separator, which keeps the temporary file in the target's
  // directory, as a rename within one file system needs.
  temp += suffix;
  return temp;
}

std::size_t Files::RemoveStaleTemporaries(const std::filesystem::path& directory) {
  std::size_t removed = 0;
  // With an error code, a directory that cannot be opened yields no entries, and the result is 0.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    // Searches from the right, so a target whose own name contains the mark still parses. A mark
    // at position 0 has no target name before it and is skipped.
    const std::size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) {
      continue;
    }
    // "<name>.tmp-<pid>-<16 hex digits>", and only when that process is gone.
    const std::string_view rest = std::string_view(name).substr(mark + std::strlen(TemporaryMark));
    const std::size_t dash = rest.find('-');
    // For "a.tmp-412-00000000000000ab" the rest has 20 characters and the dash is at 3, so 20 - 3
    // - 1 = 16 digits follow.
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 16 ||
        rest.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos ||
        rest.substr(dash + 1).find_first_not_of("0123456789abcdef") != std::string_view::npos) {
      continue;
    }
    long pid = 0;
    // A number too large for long leaves pid at 0, which the next check rejects.
    std::from_chars(rest.data(), rest.data() + dash, pid);
    std::error_code typeError;
    // Signal 0 delivers nothing and only tests whether the process exists. A refusal for lack of
    // permission still means it is alive, so only ESRCH lets the file go. Non-positive ids are
    // excluded first because kill gives them a group meaning.
    if (pid <= 0 || !entry.is_regular_file(typeError) || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
        errno != ESRCH) {
      continue;
    }
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError)) {
      ++removed;
    }
  }
  return removed;
}

// Follows links and answers false for directories and for paths that cannot be examined.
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

// A rename cannot cross file systems; such a move throws rather than falling back to a copy.
void Files::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Fail("cannot move " + from.string() + " to", to, errno);
  }
}

}  // namespace Engine
