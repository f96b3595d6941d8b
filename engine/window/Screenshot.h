// Writes what was drawn into the back buffer as a PNG (top row first).
#pragma once

#include <filesystem>

namespace Engine {

class Screenshot {
 public:
  // Reads the back buffer of the current GL context; throws FileError when the file cannot be written.
  static void WriteBackBuffer(const std::filesystem::path& file, int width, int height);
};

}  // namespace Engine
