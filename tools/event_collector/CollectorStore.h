// The collector's SQLite database: one row per received event and one per ping. Safe to use from the
// server's worker threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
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

class CollectorStore {
 public:
  // Opens or creates the database (":memory:" for one that lives with the object). Throws
  // std::runtime_error with SQLite's message when it cannot.
  explicit CollectorStore(const std::string& path);
  ~CollectorStore();
  CollectorStore(const CollectorStore&) = delete;
  CollectorStore& operator=(const CollectorStore&) = delete;

  // All events of one post in one transaction: every row or none.
  void AddEvents(const std::vector<CollectedEvent>& events, const EventPostHeaders& headers,
                 std::int64_t receivedMillis);
  void AddPing(const PingHeaders& headers, std::int64_t receivedMillis);

  // What arrived at or after the time (0: everything).
  CollectorStats Stats(std::int64_t sinceMillis = 0) const;
  std::vector<StoredEvent> Events() const;
  std::vector<StoredPing> Pings() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  mutable std::mutex _mutex;
  std::unique_ptr<sqlite3, Closer> _db;
};

}  // namespace Tools::EventCollector
