// The collector's one writer thread. Requests queue their writes; the thread takes everything queued at
// once, commits it in one transaction with one sync, and only then tells each request how it went, so
// that every acknowledged batch is on disk and a burst of batches costs one sync instead of one each.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tools/event_collector/CollectorStore.h"

namespace Tools::EventCollector {

class GroupCommitWriter {
 public:
  // Nothing when the write is stored, else why not. Called on the writer thread.
  using Done = std::function<void(const std::optional<std::string>& error)>;

  // Writes queued but not yet committed take at most `maxQueuedBytes` of event text.
  GroupCommitWriter(CollectorStore& store, std::size_t maxQueuedBytes);
  // Commits what is still queued, then stops the thread.
  ~GroupCommitWriter();
  GroupCommitWriter(const GroupCommitWriter&) = delete;
  GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

  // False, with nothing queued, when the queue is full.
  bool Submit(StoreWrite write, Done done);

 private:
  struct Pending {
    StoreWrite Write;
    Done WhenDone;
    std::size_t Bytes = 0;
  };
  void Run();

  CollectorStore& _store;
  const std::size_t _maxQueuedBytes;
  std::mutex _mutex;
  std::condition_variable _queued;
  std::deque<Pending> _queue;
  std::size_t _queuedBytes = 0;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace Tools::EventCollector
