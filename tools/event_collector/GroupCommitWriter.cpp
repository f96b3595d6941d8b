/*
 * Writes pass through a mutex-guarded queue to a single thread, which swaps the whole queue out
 * and commits it without holding the lock, so submitters never wait for the disk. What arrives
 * meanwhile forms the next group. A group's bytes stay counted until its callbacks have run.
 */
#include "tools/event_collector/GroupCommitWriter.h"

#include <vector>

namespace Tools::EventCollector {

namespace {

std::size_t BytesOf(const StoreWrite& write) {
  std::size_t bytes = 256;
  for (const CollectedEvent& event : write.Events) {
    bytes += event.Json.size() + event.EventType.size() + event.InstallationId.size() + 64;
  }
  return bytes;
}

}  // namespace

// The thread starts here, so _thread must stay the last member: Run uses the others at once.
GroupCommitWriter::GroupCommitWriter(CollectorStore& store, std::size_t maxQueuedBytes)
    : _store(store), _maxQueuedBytes(maxQueuedBytes), _thread([this] { Run(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _queued.notify_one();
  _thread.join();
}

bool GroupCommitWriter::Submit(StoreWrite write, Done done) {
  const std::size_t bytes = BytesOf(write);
  {
    std::lock_guard lock(_mutex);
    // With nothing outstanding a write of any size is taken; otherwise one larger than the limit
    // could never be stored.
    if (_queuedBytes > 0 && _queuedBytes + bytes > _maxQueuedBytes) {
      return false;
    }
    _queuedBytes += bytes;
    _queue.push_back({std::move(write), std::move(done), bytes});
  }
  _queued.notify_one();
  return true;
}

void GroupCommitWriter::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
    // Stopping ends the loop only once the queue is empty.
    if (_queue.empty()) {
      return;
    }
    std::deque<Pending> group;
    group.swap(_queue);
    lock.unlock();
    std::vector<const StoreWrite*> writes;
    writes.reserve(group.size());
    std::size_t bytes = 0;
    for (const Pending& pending : group) {
      writes.push_back(&pending.Write);
      bytes += pending.Bytes;
    }
    const std::vector<std::optional<std::string>> results = _store.Commit(writes);
    for (std::size_t i = 0; i < group.size(); ++i) {
      // Runs unlocked, so a callback may call Submit.
      group[i].WhenDone(results[i]);
    }
    group.clear();
    lock.lock();
    _queuedBytes -= bytes;
  }
}

}  // namespace Tools::EventCollector
