// The collector's SQLite database (write-ahead log): one row per received event and one per ping, each
// with the run tag its request carried. Writes come in groups that share one transaction and one sync;
// reads go through a connection of their own, so that a slow dashboard query does not hold up a commit.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/event_collector/EventBody.h"

struct sqlite3;

namespace Tools::EventCollector {

struct StoredEvent {
  std::string EventType;
  std::string InstallationId;
  std::int64_t LocalTimestampMillis = 0;
  bool Online = false;
  std::string Json;
  std::int64_t ReceivedMillis = 0;
  std::string AppId;
  std::string AppVersion;
};

struct StoredPing {
  PingHeaders Headers;
  std::int64_t ReceivedMillis = 0;
};

struct CollectorStats {
  std::int64_t Events = 0;
  std::int64_t Pings = 0;
  // Event counts by type, in type order.
  std::vector<std::pair<std::string, std::int64_t>> EventsByType;
};

// What one acknowledged request adds: the events of a post, or a ping.
struct StoreWrite {
  std::vector<CollectedEvent> Events;
  EventPostHeaders Headers;
  std::optional<PingHeaders> Ping;
  std::string RunTag;
  std::int64_t ReceivedMillis = 0;
};

class CollectorStore {
 public:
  // Opens or creates the database (":memory:" for one that lives with the object). Throws
  // std::runtime_error with SQLite's message when it cannot.
  explicit CollectorStore(const std::string& path);
  ~CollectorStore();
  CollectorStore(const CollectorStore&) = delete;
  CollectorStore& operator=(const CollectorStore&) = delete;

  // All writes in one transaction and one sync; each write is all its rows or none. Returns, for each write
  // in order, nothing when it is stored or the reason it is not.
  std::vector<std::optional<std::string>> Commit(const std::vector<const StoreWrite*>& writes);

  // One post's events, or one ping, in a transaction of its own. Throws std::runtime_error.
  void AddEvents(const std::vector<CollectedEvent>& events, const EventPostHeaders& headers,
                 std::int64_t receivedMillis);
  void AddPing(const PingHeaders& headers, std::int64_t receivedMillis);

  // What arrived at or after the time (0: everything), of one run tag when it is given.
  CollectorStats Stats(std::int64_t sinceMillis = 0, const std::optional<std::string>& runTag = {}) const;
  std::vector<StoredEvent> Events() const;
  std::vector<StoredPing> Pings() const;

  // Runs `read` with the reading connection, one reader at a time.
  template <typename F>
  auto Read(F&& read) const {
    std::lock_guard lock(_reader->Mutex);
    return read(_reader->Db.get());
  }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  struct Connection {
    std::mutex Mutex;
    std::unique_ptr<sqlite3, Closer> Db;
  };
  std::unique_ptr<Connection> _writer;
  // The writer's own connection for a database in memory, which a second connection would not see.
  std::unique_ptr<Connection> _ownReader;
  Connection* _reader = nullptr;
};

}  // namespace Tools::EventCollector
