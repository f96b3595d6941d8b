// Whole-file reads and writes; writes go through a temporary file and a rename so a crash never
// leaves half a file.
#pragma once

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

class Files {
 public:
  // Reads the whole file; throws FileError naming the path and the reason.
  static std::string ReadAll(const std::filesystem::path& path);
  // Writes `bytes` to a temporary file next to `path`, flushes it and renames it over `path`.
  // Throws FileError; on failure the old file is untouched.
  static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  static bool Exists(const std::filesystem::path& path);
  // Returns false when there was no file.
  static bool Delete(const std::filesystem::path& path);
  // Moves `from` to `to`, replacing `to`; throws FileError.
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace Engine
