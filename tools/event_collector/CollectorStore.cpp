/*
 * Keeps events and pings in an SQLite database. The constructor opens the writing connection,
 * brings the tables up to date and then picks the connection for reading. All inserts go through
 * Commit, which puts a list of writes into one transaction but lets each fail alone; AddEvents and
 * AddPing are commits of a single write that throw its error. The queries are lambdas handed to
 * Read, which gives them the database handle.
 */
#include "tools/event_collector/CollectorStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "tools/event_collector/SqliteStatement.h"

namespace Tools::EventCollector {

namespace {

// Run at every opening. IF NOT EXISTS leaves an existing table as it is, so a column added here
// would not reach older files; new ones belong in AddedColumns, which new files go through as
// well.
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

// Columns added since the first databases, given to an older file on opening.
constexpr struct {
  const char* Table;
  const char* Column;
} AddedColumns[] = {{"events", "run_tag"}, {"pings", "run_tag"}, {"events", "app_key"}};

// Only the tagged rows are indexed: the untagged majority costs a write nothing.
constexpr const char* Indexes[] = {
    "CREATE INDEX IF NOT EXISTS events_by_run ON events (run_tag) WHERE run_tag <> ''",
    "CREATE INDEX IF NOT EXISTS pings_by_run ON pings (run_tag) WHERE run_tag <> ''",
};

bool HasColumn(sqlite3* db, const std::string& table, const char* column) {
  SqliteStatement info(db, ("PRAGMA table_info(" + table + ")").c_str());
  while (info.Step()) {
    if (info.Text(1) == column) {
      return true;
    }
  }
  return false;
}

sqlite3* Open(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still returns a handle, which holds the message and has to be closed.
    // The message is copied first because closing frees it.
    const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error(fmt::format("cannot open the event collector database {}: {}", path, reason));
  }
  return db;
}

// Holds the two inserts prepared, so a batch of many rows compiles each only once. The numbers
// given to Bind follow the ?N places in the SQL and have to change with them.
class Inserter {
 public:
  explicit Inserter(sqlite3* db)
      : _event(db,
               "INSERT INTO events (event_type, installation_id, local_ts_millis, online, event_json,"
               " received_millis, app_id, app_version, run_tag, app_key)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
        _ping(db,
              "INSERT INTO pings (installation_id, server_app_key, device_type, app_version, sdk_version,"
              " received_millis, run_tag) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)") {}

  // Stores the ping if there is one, then each event; all rows share the write's time and run tag.
  // A throw partway leaves the earlier rows inserted, and the caller has to undo them.
  void Add(const StoreWrite& write) {
    if (write.Ping) {
      const PingHeaders& ping = *write.Ping;
      _ping.Bind(1, ping.InstallationId)
          .Bind(2, ping.ServerAppKey)
          .Bind(3, ping.DeviceType)
          .Bind(4, ping.AppVersion)
          .Bind(5, ping.SdkVersion)
          .Bind(6, write.ReceivedMillis)
          .Bind(7, write.RunTag)
          .Run();
    }
    for (const CollectedEvent& event : write.Events) {
      _event.Bind(1, event.EventType)
          .Bind(2, event.InstallationId)
          .Bind(3, event.LocalTimestampMillis)
          .Bind(4, std::int64_t{event.Online ? 1 : 0})
          .Bind(5, event.Json)
          .Bind(6, write.ReceivedMillis)
          .Bind(7, write.Headers.AppId)
          .Bind(8, write.Headers.AppVersion)
          .Bind(9, write.RunTag)
          .Bind(10, write.Headers.AppKey)
          .Run();
    }
  }

 private:
  SqliteStatement _event;
  SqliteStatement _ping;
};

}  // namespace

// sqlite3_close refuses while a statement is still open, so every SqliteStatement must be gone
// before its connection.
void CollectorStore::Closer::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

CollectorStore::CollectorStore(const std::string& path) : _writer(std::make_unique<Connection>()) {
  _writer->Db.reset(Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  sqlite3* db = _writer->Db.get();
  // Another process that has the file open (a collector still closing) holds its lock only briefly.
  sqlite3_busy_timeout(db, 5000);
  // A commit is on disk once it returns: the write-ahead log is synced at every commit.
  SqliteStatement(db, "PRAGMA journal_mode=WAL").Run();
  // In WAL mode the NORMAL setting syncs only at checkpoints, so a power cut could lose commits
  // already reported as stored.
  SqliteStatement(db, "PRAGMA synchronous=FULL").Run();
  for (const char* sql : Schema) {
    SqliteStatement(db, sql).Run();
  }
  // SQLite cannot add a column only if it is missing, hence the check. A NOT NULL column needs a
  // default to be added, and with '' the rows already there count as untagged.
  for (const auto& added : AddedColumns) {
    if (!HasColumn(db, added.Table, added.Column)) {
      SqliteStatement(
          db, fmt::format("ALTER TABLE {} ADD COLUMN {} TEXT NOT NULL DEFAULT ''", added.Table, added.Column).c_str())
          .Run();
    }
  }
  // These name run_tag, so they must come after the columns have been added.
  for (const char* sql : Indexes) {
    SqliteStatement(db, sql).Run();
  }
  // Such a database belongs to one connection, and a second one would open its own empty database.
  // Reads therefore share the writer's connection.
  if (path == ":memory:" || path.empty()) {
    _reader = _writer.get();
    return;
  }
  _ownReader = std::make_unique<Connection>();
  // A read-only open does not create the file, so it has to follow the writer's setup.
  _ownReader->Db.reset(Open(path, SQLITE_OPEN_READONLY));
  sqlite3_busy_timeout(_ownReader->Db.get(), 5000);
  _reader = _ownReader.get();
}

CollectorStore::~CollectorStore() = default;

// Returns one entry per write, in the same order: empty when stored, otherwise the reason. If the
// second of three fails on its own, the result is {empty, reason, empty} and the other two are
// committed. A failure of the transaction itself gives every entry the same reason, and nothing is
// stored.
std::vector<std::optional<std::string>> CollectorStore::Commit(const std::vector<const StoreWrite*>& writes) {
  // A transaction belongs to the connection, so a second thread's statements would otherwise land
  // inside this one.
  std::lock_guard lock(_writer->Mutex);
  sqlite3* db = _writer->Db.get();
  std::vector<std::optional<std::string>> results(writes.size());
  try {
    // IMMEDIATE takes the write lock now, so a database that stays busy fails here, before any
    // insert.
    SqliteStatement(db, "BEGIN IMMEDIATE").Run();
  } catch (const std::exception& e) {
    std::fill(results.begin(), results.end(), std::string(e.what()));
    return results;
  }
  try {
    Inserter inserter(db);
    SqliteStatement save(db, "SAVEPOINT one_write");
    SqliteStatement release(db, "RELEASE one_write");
    SqliteStatement undo(db, "ROLLBACK TO one_write");
    for (std::size_t i = 0; i < writes.size(); ++i) {
      save.Run();
      try {
        inserter.Add(*writes[i]);
      } catch (const std::exception& e) {
        results[i] = e.what();
        // ROLLBACK TO removes this write's rows but leaves the savepoint open, so the release
        // below must run after a failure as well.
        undo.Run();
      }
      release.Run();
    }
    SqliteStatement(db, "COMMIT").Run();
  } catch (const std::exception& e) {
    // Nothing of the batch remains, so the results already noted are overwritten, including those
    // of writes that had gone in. sqlite3_exec reports by return code, so a failing rollback does
    // not throw out of the handler.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    std::fill(results.begin(), results.end(), std::string(e.what()));
  }
  return results;
}

void CollectorStore::AddEvents(const std::vector<CollectedEvent>& events, const EventPostHeaders& headers,
                               std::int64_t receivedMillis) {
  StoreWrite write{events, headers, std::nullopt, {}, receivedMillis};
  // One write gives exactly one result, so front() is valid. The run tag above is left empty.
  if (const auto error = Commit({&write}).front()) {
    throw std::runtime_error(*error);
  }
}

void CollectorStore::AddPing(const PingHeaders& headers, std::int64_t receivedMillis) {
  StoreWrite write{{}, {}, headers, {}, receivedMillis};
  if (const auto error = Commit({&write}).front()) {
    throw std::runtime_error(*error);
  }
}

// Rows received exactly at sinceMillis count. The total is the sum of the groups: 3 of one type
// and 2 of another make 5.
CollectorStats CollectorStore::Stats(std::int64_t sinceMillis, const std::optional<std::string>& runTag) const {
  return Read([&](sqlite3* db) {
    CollectorStats stats;
    // Only this fixed text is pasted into the SQL; the tag itself is bound. ?2 exists only when
    // there is a tag, which is why its bind has the same condition.
    const char* tagged = runTag ? " AND run_tag = ?2" : "";
    SqliteStatement byType(db, fmt::format("SELECT event_type, COUNT(*) FROM events WHERE received_millis >= ?1{}"
                                           " GROUP BY event_type ORDER BY event_type",
                                           tagged)
                                   .c_str());
    byType.Bind(1, sinceMillis);
    if (runTag) {
      byType.Bind(2, *runTag);
    }
    while (byType.Step()) {
      stats.EventsByType.emplace_back(byType.Text(0), byType.Int(1));
      stats.Events += byType.Int(1);
    }
    SqliteStatement pings(db, fmt::format("SELECT COUNT(*) FROM pings WHERE received_millis >= ?1{}", tagged).c_str());
    pings.Bind(1, sinceMillis);
    if (runTag) {
      pings.Bind(2, *runTag);
    }
    if (pings.Step()) {
      stats.Pings = pings.Int(0);
    }
    return stats;
  });
}

// Oldest row first. Fields are read by position, so the column list and the braces below have to
// change together.
std::vector<StoredEvent> CollectorStore::Events() const {
  return Read([](sqlite3* db) {
    std::vector<StoredEvent> events;
    SqliteStatement select(db,
                           "SELECT event_type, installation_id, local_ts_millis, online, event_json,"
                           " received_millis, app_id, app_version FROM events ORDER BY id");
    while (select.Step()) {
      events.push_back({select.Text(0), select.Text(1), select.Int(2), select.Int(3) != 0, select.Text(4),
                        select.Int(5), select.Text(6), select.Text(7)});
    }
    return events;
  });
}

std::vector<StoredPing> CollectorStore::Pings() const {
  return Read([](sqlite3* db) {
    std::vector<StoredPing> pings;
    SqliteStatement select(
        db,
        "SELECT installation_id, server_app_key, device_type, app_version, sdk_version, received_millis"
        " FROM pings ORDER BY id");
    while (select.Step()) {
      pings.push_back(
          {{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4)}, select.Int(5)});
    }
    return pings;
  });
}

}  // namespace Tools::EventCollector
