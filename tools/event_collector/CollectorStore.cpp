#include "tools/event_collector/CollectorStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

#include "tools/event_collector/SqliteStatement.h"

namespace Tools::EventCollector {

namespace {

constexpr const char* Schema[] = {
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY, event_type TEXT NOT NULL, installation_id TEXT NOT NULL,"
    " local_ts_millis INTEGER NOT NULL, online INTEGER NOT NULL, event_json TEXT NOT NULL,"
    " received_millis INTEGER NOT NULL, app_id TEXT NOT NULL, app_version TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS pings ("
    " id INTEGER PRIMARY KEY, installation_id TEXT NOT NULL, server_app_key TEXT NOT NULL,"
    " device_type TEXT NOT NULL, app_version TEXT NOT NULL, sdk_version TEXT NOT NULL,"
    " received_millis INTEGER NOT NULL)",
};

}  // namespace

void CollectorStore::Closer::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

CollectorStore::CollectorStore(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  _db.reset(db);
  if (rc != SQLITE_OK) {
    throw std::runtime_error(fmt::format("cannot open the event collector database {}: {}", path,
                                         db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
  }
  for (const char* sql : Schema) {
    SqliteStatement(db, sql).Run();
  }
}

CollectorStore::~CollectorStore() = default;

void CollectorStore::AddEvents(const std::vector<CollectedEvent>& events, const EventPostHeaders& headers,
                               std::int64_t receivedMillis) {
  std::lock_guard lock(_mutex);
  SqliteStatement(_db.get(), "BEGIN").Run();
  try {
    SqliteStatement insert(_db.get(),
                     "INSERT INTO events (event_type, installation_id, local_ts_millis, online, event_json,"
                     " received_millis, app_id, app_version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const CollectedEvent& event : events) {
      insert.Bind(1, event.EventType)
          .Bind(2, event.InstallationId)
          .Bind(3, event.LocalTimestampMillis)
          .Bind(4, std::int64_t{event.Online ? 1 : 0})
          .Bind(5, event.Json)
          .Bind(6, receivedMillis)
          .Bind(7, headers.AppId)
          .Bind(8, headers.AppVersion)
          .Run();
    }
    SqliteStatement(_db.get(), "COMMIT").Run();
  } catch (...) {
    SqliteStatement(_db.get(), "ROLLBACK").Run();
    throw;
  }
}

void CollectorStore::AddPing(const PingHeaders& headers, std::int64_t receivedMillis) {
  std::lock_guard lock(_mutex);
  SqliteStatement(_db.get(),
            "INSERT INTO pings (installation_id, server_app_key, device_type, app_version, sdk_version,"
            " received_millis) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, headers.InstallationId)
      .Bind(2, headers.ServerAppKey)
      .Bind(3, headers.DeviceType)
      .Bind(4, headers.AppVersion)
      .Bind(5, headers.SdkVersion)
      .Bind(6, receivedMillis)
      .Run();
}

CollectorStats CollectorStore::Stats(std::int64_t sinceMillis) const {
  std::lock_guard lock(_mutex);
  CollectorStats stats;
  SqliteStatement byType(_db.get(),
                   "SELECT event_type, COUNT(*) FROM events WHERE received_millis >= ?1 GROUP BY event_type"
                   " ORDER BY event_type");
  byType.Bind(1, sinceMillis);
  while (byType.Step()) {
    stats.EventsByType.emplace_back(byType.Text(0), byType.Int(1));
    stats.Events += byType.Int(1);
  }
  SqliteStatement pings(_db.get(), "SELECT COUNT(*) FROM pings WHERE received_millis >= ?1");
  pings.Bind(1, sinceMillis);
  if (pings.Step()) {
    stats.Pings = pings.Int(0);
  }
  return stats;
}

std::vector<StoredEvent> CollectorStore::Events() const {
  std::lock_guard lock(_mutex);
  std::vector<StoredEvent> events;
  SqliteStatement select(_db.get(),
                   "SELECT event_type, installation_id, local_ts_millis, online, event_json, received_millis,"
                   " app_id, app_version FROM events ORDER BY id");
  while (select.Step()) {
    events.push_back({select.Text(0), select.Text(1), select.Int(2), select.Int(3) != 0, select.Text(4),
                      select.Int(5), select.Text(6), select.Text(7)});
  }
  return events;
}

std::vector<StoredPing> CollectorStore::Pings() const {
  std::lock_guard lock(_mutex);
  std::vector<StoredPing> pings;
  SqliteStatement select(
      _db.get(),
      "SELECT installation_id, server_app_key, device_type, app_version, sdk_version, received_millis"
      " FROM pings ORDER BY id");
  while (select.Step()) {
    pings.push_back(
        {{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4)}, select.Int(5)});
  }
  return pings;
}

}  // namespace Tools::EventCollector
