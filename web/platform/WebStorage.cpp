/*
 * Detects changes in the data directory by comparing a hash of its entries after each frame, and
 * pushes the in-memory files to IndexedDB when it differs. Flush skips the comparison. The sync is
 * asynchronous, so its state lives on the page's Module object and overlapping requests merge
 * there.
 */
#include "web/platform/WebStorage.h"

#include <emscripten.h>

#include <system_error>

namespace Engine::Web {

namespace {

// One sync at a time: a sync asked for while one runs follows it, so the last state always lands.
// clang-format off
EM_JS(void, SyncToIndexedDb, (), {
  const state = Module.thStorage || (Module.thStorage = {running: false, again: false, done: 0, failed: 0});
  if (state.running) {
    // A flag, not a count: three requests during one sync cause a single follow-up.
    state.again = true;
    return;
  }
  state.running = true;
  const run = () => FS.syncfs(false, (error) => {
    if (error) {
      state.failed++;
      console.error('Saving the data directory to IndexedDB failed: ' + error);
    } else {
      state.done++;
    }
    if (state.again) {
      state.again = false;
      run();
    } else {
      state.running = false;
    }
  });
  run();
});
// clang-format on

}  // namespace

WebStorage::WebStorage(std::filesystem::path directory) : _directory(std::move(directory)) {
  // The starting state is the baseline, so files already present trigger no sync.
  _signature = Signature();
}

std::uint64_t WebStorage::Signature() const {
  std::uint64_t signature = 1469598103934665603ULL;
  std::error_code error;
  // Only direct entries are visited; an unreadable directory yields the bare seed instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(_directory, error)) {
    std::error_code entryError;
    const auto size = entry.file_size(entryError);
    const auto time = entry.last_write_time(entryError).time_since_epoch().count();
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(std::hash<std::string>()(entry.path().string())),
          static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(time)}) {
      signature = (signature ^ part) * 1099511628211ULL;
    }
  }
  return signature;
}

void WebStorage::AfterFrame() {
  const std::uint64_t now = Signature();
  if (now != _signature) {
    _signature = now;
    Flush();
  }
}

void WebStorage::Flush() {
  // Counts requests, including those merged into a follow-up sync.
  ++_syncs;
  SyncToIndexedDb();
}

}  // namespace Engine::Web
