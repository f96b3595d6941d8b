// Whole-file reads and writes; writes go through a temporary file and a rename so a crash never
// leaves half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something is at the path but it cannot be opened or read (permissions, a directory in a file's place): it
// is not damaged, and is left as it is.
class FileUnopenable : public FileError {
 public:
  using FileError::FileError;
};

class Files {
 public:
  static constexpr const char* TemporaryMark = ".tmp-";
  // Past this size a file is refused unread (FileError): what is kept here is small, and a damaged or
  // foreign file must not take the memory of its size.
  static constexpr std::size_t MaxReadBytes = 16 * 1024 * 1024;

  // Reads the whole regular file; throws FileError naming the path and the reason (FileUnopenable when
  // something is there that cannot be read; a plain FileError past MaxReadBytes).
  static std::string ReadAll(const std::filesystem::path& path);
  // As ReadAll, but nothing at the path gives no bytes instead of an error.
  static std::optional<std::string> ReadIfPresent(const std::filesystem::path& path);
  // Writes `bytes` to a temporary file of its own next to `path` (TemporaryNameFor), flushes it, renames it
  // over `path` and flushes the directory. Throws FileError; on failure the old file is untouched. Something
  // at `path` that cannot be opened for reading is never replaced (FileUnopenable).
  static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  // "<path>.tmp-<pid>-<nonce as 16 hex digits>": the temporary file of one write by process `pid`.
  static std::filesystem::path TemporaryNameFor(const std::filesystem::path& path, long pid,
                                                std::uint64_t nonce);
  // Deletes the temporary files of that naming in `directory` (not below it) left by processes that are
  // gone, such as a write cut short by a crash; returns how many went.
  static std::size_t RemoveStaleTemporaries(const std::filesystem::path& directory);
  static bool Exists(const std::filesystem::path& path);
  // Returns false when there was no file.
  static bool Delete(const std::filesystem::path& path);
  // Moves `from` to `to`, replacing `to`; throws FileError.
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace Engine
