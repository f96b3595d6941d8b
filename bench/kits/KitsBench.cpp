// Costs of the event kit's hot paths: sending one event online, the JSON body of a full offline list, and
// saving and loading that list, beside SQLite (WAL, synchronous=FULL) saving and loading the same events
// in the same run. The ratios at the end are the storage's real times over SQLite's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/event_kit/EventListStream.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/EventStorage.h"

namespace {

using namespace ZNV::Kit::EventKit;

class Host final : public Engine::Behaviour {};

// A fresh data directory for the run, removed at the end.
struct DataDir {
  DataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "th-bench-XXXXXX").string();
    Path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::filesystem::temp_directory_path().string();
    Engine::Application::Configure("com.tarnhollow.bench", "1.0.0", Path);
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::filesystem::path Path;
};

std::vector<EventPtr> TypicalEvents(std::size_t count) {
  std::vector<EventPtr> events;
  for (std::size_t i = 0; i < count; ++i) {
    events.push_back(
        Event::Builder("end_level", R"({"app_key":"prototype","level":12,"time":31.5,"result":"win"})")
            .Put("installation_id", "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c")
            .Put("local_ts_millis", std::int64_t{1703334567890} + static_cast<std::int64_t>(i))
            .Put("online", false)
            .Put("vendor_id", "android-vendor-id")
            .Put("apps_flyer_id", "1703334567890-1234567890123456789")
            .Put("os_version", "33")
            .Build());
  }
  return events;
}

void SendEventOnline(benchmark::State& state) {
  DataDir dir;
  Engine::LogCapture quiet;
  Engine::Net::Reachability::Force(true);
  Engine::Runtime runtime;
  auto& host = Engine::GameObject::Create("Host").AddComponent<Host>();
  const ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device("bench", "FR");
  EventSender sender(host, device);
  sender.Initialize(std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), true, true,
                    "AttrDevKey000000000000", "http://127.0.0.1:9/ev", "key", "0");
  runtime.Tick();
  // A game sends a few events per frame: every iteration is one frame's worth, and the frame itself (which
  // retires the stopped send jobs) is not timed.
  constexpr int EventsPerFrame = 10;
  for (auto _ : state) {
    for (int i = 0; i < EventsPerFrame; ++i) {
      sender.SendEvent("end_level", R"({"app_key":"prototype","level":12,"time":31.5,"result":"win"})");
    }
    state.PauseTiming();
    runtime.Tick();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * EventsPerFrame);
  Engine::Net::Reachability::Force(std::nullopt);
}
BENCHMARK(SendEventOnline)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void ToJson300(benchmark::State& state) {
  const auto events = TypicalEvents(300);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string body = Event::ToJson(events);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ToJson300)->Unit(benchmark::kMicrosecond);

// With repetitions, the fastest one beside the median: the disk is shared, and its slow moments are not the
// storage's.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void StorageSave300(benchmark::State& state) {
  DataDir dir;
  const auto events = TypicalEvents(300);
  const EventStorage storage;
  for (auto _ : state) {
    storage.SaveEvents(events);
  }
}
BENCHMARK(StorageSave300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void StorageLoad300(benchmark::State& state) {
  DataDir dir;
  const EventStorage storage;
  storage.SaveEvents(TypicalEvents(300));
  for (auto _ : state) {
    benchmark::DoNotOptimize(storage.GetSavedEvents());
  }
}
BENCHMARK(StorageLoad300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The file system's share of a save: the same stream put through Files::WriteAtomic alone.
void StorageWriteAtomicOnly300(benchmark::State& state) {
  DataDir dir;
  const std::string bytes = WriteEventList(TypicalEvents(300));
  for (auto _ : state) {
    Engine::Files::WriteAtomic(dir.Path / "stream.dat", bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(StorageWriteAtomicOnly300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The bar the storage is held to: the same events, one JSON row each, in a SQLite table in WAL mode with
// synchronous=FULL, so that every commit waits for its fsync as the storage's rename waits for its own.
class SqliteEvents {
 public:
  explicit SqliteEvents(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
      Fail("open");
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    Prepare("BEGIN IMMEDIATE", &_begin);
    Prepare("DELETE FROM events", &_delete);
    Prepare("INSERT INTO events (seq, body) VALUES (?, ?)", &_insert);
    Prepare("COMMIT", &_commit);
    Prepare("SELECT body FROM events ORDER BY seq", &_select);
  }
  ~SqliteEvents() {
    for (sqlite3_stmt* statement : {_begin, _delete, _insert, _commit, _select}) {
      sqlite3_finalize(statement);
    }
    sqlite3_close(_db);
  }
  SqliteEvents(const SqliteEvents&) = delete;
  SqliteEvents& operator=(const SqliteEvents&) = delete;

  // One transaction replacing every row.
  void Save(const std::vector<std::string>& bodies) {
    Step(_begin);
    Step(_delete);
    std::int64_t seq = 0;
    for (const std::string& body : bodies) {
      sqlite3_bind_int64(_insert, 1, seq++);
      sqlite3_bind_text(_insert, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
      Step(_insert);
    }
    Step(_commit);
  }

  std::vector<std::string> Load() {
    std::vector<std::string> bodies;
    int rc;
    while ((rc = sqlite3_step(_select)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 0));
      bodies.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(_select, 0)));
    }
    sqlite3_reset(_select);
    if (rc != SQLITE_DONE) {
      Fail("select");
    }
    return bodies;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(_db));
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail(sql);
    }
  }
  void Prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(_db, sql, -1, statement, nullptr) != SQLITE_OK) {
      Fail(sql);
    }
  }
  void Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
      Fail(sqlite3_sql(statement));
    }
  }

  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _select = nullptr;
};

// Each event's JSON object, as a row holds it.
std::vector<std::string> JsonRows(const std::vector<EventPtr>& events) {
  std::vector<std::string> rows;
  for (const EventPtr& event : events) {
    const std::string body = Event::ToJson({event});
    const std::string_view prefix = "{\"events\":[";
    rows.push_back(body.substr(prefix.size(), body.size() - prefix.size() - 2));
  }
  return rows;
}

void SqliteSave300(benchmark::State& state) {
  DataDir dir;
  SqliteEvents db(dir.Path / "events.sqlite");
  const auto rows = JsonRows(TypicalEvents(300));
  for (auto _ : state) {
    db.Save(rows);
  }
}
BENCHMARK(SqliteSave300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void SqliteLoad300(benchmark::State& state) {
  DataDir dir;
  SqliteEvents db(dir.Path / "events.sqlite");
  db.Save(JsonRows(TypicalEvents(300)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Load());
  }
}
BENCHMARK(SqliteLoad300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The fields of one row's JSON object, as the event held them.
FieldMap FieldsOf(const std::string& row) {
  FieldMap fields;
  const auto object = nlohmann::ordered_json::parse(row);
  for (const auto& [name, value] : object.items()) {
    if (value.is_string()) {
      fields.emplace_back(name, value.get<std::string>());
    } else if (value.is_boolean()) {
      fields.emplace_back(name, value.get<bool>());
    } else if (value.is_number_integer()) {
      fields.emplace_back(name, value.get<std::int64_t>());
    } else {
      fields.emplace_back(name, std::monostate{});
    }
  }
  return fields;
}

// The rows read and made back into the events they hold, as the storage's load gives them.
void SqliteLoadEvents300(benchmark::State& state) {
  DataDir dir;
  SqliteEvents db(dir.Path / "events.sqlite");
  db.Save(JsonRows(TypicalEvents(300)));
  for (auto _ : state) {
    std::vector<EventPtr> events;
    events.reserve(300);
    for (const std::string& row : db.Load()) {
      events.push_back(Event::FromStoredFields(FieldsOf(row)));
    }
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK(SqliteLoadEvents300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The console table, then the storage's times over SQLite's (below 1 is faster than SQLite).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        continue;
      }
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
        _realTimes["median"][run.run_name.function_name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Aggregate &&
                 (run.aggregate_name == "median" || run.aggregate_name == "min")) {
        _realTimes[run.aggregate_name][run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::pair<const char*, const char*> ratios[] = {
        {"StorageLoad300", "SqliteLoad300"},
        {"StorageLoad300", "SqliteLoadEvents300"},
        {"StorageSave300", "SqliteSave300"},
        {"StorageWriteAtomicOnly300", "SqliteSave300"},
    };
    for (const auto& [statistic, times] : _realTimes) {
      for (const auto& [ours, sqlite] : ratios) {
        const auto a = times.find(ours);
        const auto b = times.find(sqlite);
        if (a != times.end() && b != times.end()) {
          GetOutputStream() << ours << " / " << sqlite << " (" << statistic << "): " << a->second / b->second
                            << "\n";
        }
      }
    }
  }

 private:
  // Real times by statistic, then by benchmark.
  std::map<std::string, std::map<std::string, double>> _realTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
