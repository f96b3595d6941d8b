// Reads what was drawn into the back buffer, and writes it as a PNG (top row first).
#pragma once

#include <filesystem>
#include <vector>

namespace Engine {

class Screenshot {
 public:
  // The back buffer's RGBA pixels, rows from the bottom. A multisampled back buffer is resolved first:
  // reading it directly gives one sample per pixel, without the smoothed edges the screen shows.
  static std::vector<unsigned char> ReadBackBuffer(int width, int height);
  // Reads the back buffer of the current GL context; throws FileError when the file cannot be written.
  static void WriteBackBuffer(const std::filesystem::path& file, int width, int height);
};

}  // namespace Engine
