// The data directory of a browser run lives in IndexedDB (emscripten's IDBFS, mounted and loaded by the
// page before the program starts). A file the program writes is in memory until synced: the data
// directory is synced to IndexedDB in the frame after any file in it changed (every store writes whole
// files), and when the page is hidden or left, so a reload finds what was saved.
#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine::Web {

class WebStorage {
 public:
  explicit WebStorage(std::filesystem::path directory);

  // Starts a sync when a file in the directory changed since the last look.
  void AfterFrame();
  // Starts a sync now (the page is being hidden or left).
  void Flush();
  // Syncs started so far.
  std::uint64_t Syncs() const { return _syncs; }

 private:
  // Sizes and times of the directory's files folded into one number.
  std::uint64_t Signature() const;

  std::filesystem::path _directory;
  std::uint64_t _signature = 0;
  std::uint64_t _syncs = 0;
};

}  // namespace Engine::Web
