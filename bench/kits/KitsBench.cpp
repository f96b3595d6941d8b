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

// Carries no behaviour of its own; EventSender takes a component as its host, and this is the
// smallest one.
class Host final : public Engine::Behaviour {};

// A fresh data directory for the run, removed at the end.
struct DataDir {
  // mkdtemp replaces the X's inside pattern itself, so afterwards pattern is the path of the
  // directory it made. Configure then makes it the application's data path, which is why the
  // benchmarks declare their DataDir before the runtime or the storage.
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

// The events differ only in local_ts_millis, which rises by one per event: event 0 has
// 1703334567890 and event 299 has 1703334568189. Sizes therefore stay the same from event to event
// and from run to run.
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

// Times the caller's side of SendEvent: the work left for the frame is run by Tick with the clock
// stopped. Forced reachability belongs to the run, so it is set only once the Runtime exists.
void SendEventOnline(benchmark::State& state) {
  DataDir dir;
  Engine::LogCapture quiet;
  Engine::Runtime runtime;
  Engine::Net::Reachability::Force(true);
  auto& host = Engine::GameObject::Create("Host").AddComponent<Host>();
  const ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device("bench", "FR");
  EventSender sender(host, device);
  sender.Initialize(std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), true, true,
                    "AttrDevKey000000000000", "http://127.0.0.1:9/ev", "key", "0");
  // One untimed frame, so that start-up work waiting for a tick does not land in the first
  // iteration.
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
  // The time column is per iteration, that is per ten events; the items rate is per event. With
  // 5000 iterations a run sends 50,000 events.
  state.SetItemsProcessed(state.iterations() * EventsPerFrame);
}
BENCHMARK(SendEventOnline)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The events are built once, before the loop. Every pass makes the same body, so the size of the
// last one stands for all of them in the byte count.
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
  // Receives one time per repetition. The list must not be empty, since the result of min_element
  // is dereferenced; the library computes statistics only from two repetitions up.
  return *std::min_element(times.begin(), times.end());
}

// The events exist before the clock starts, so the time covers turning them into the stored form
// and writing it, but not building them.
void StorageSave300(benchmark::State& state) {
  DataDir dir;
  const auto events = TypicalEvents(300);
  const EventStorage storage;
  for (auto _ : state) {
    storage.SaveEvents(events);
  }
}
// RatioReporter looks for the statistic by the name "min", so a new name here has to be changed
// there too.
BENCHMARK(StorageSave300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The one save before the loop puts the list on disk; the loop then only reads it back into
// events.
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
  // Serialised once outside the loop. The gap between this benchmark and StorageSave300 is then
  // roughly what serialising costs.
  const std::string bytes = WriteEventList(TypicalEvents(300));
  for (auto _ : state) {
    Engine::Files::WriteAtomic(dir.Path / "stream.dat", bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(StorageWriteAtomicOnly300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// A SQLite database in WAL mode with synchronous=FULL, so that every commit waits for its fsync as the
// storage's rename waits for its own.
class SqliteDb {
 public:
  // Opens the database and sets its modes before a derived class creates tables or prepares
  // statements. Any failure throws.
  explicit SqliteDb(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
      Fail("open");
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
  }
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // statements.
  ~SqliteDb() {
    for (sqlite3_stmt* statement : _statements) {
      sqlite3_finalize(statement);
    }
    sqlite3_close(_db);
  }
  // A copy would finalize the same statements and close the same connection a second time.
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

 protected:
  // The text comes from the connection's latest call, so Fail has to run before another call on
  // _db replaces the message.
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(_db));
  }
  void Exec(const char* sql) {
    // With no callback, result rows are dropped, such as the one journal_mode answers with. Suited
    // to statements run once; repeated ones go through Prepare.
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail(sql);
    }
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      Fail(sql);
    }
    // From here the base class owns the statement and finalizes it in its destructor, so derived
    // classes keep plain pointers and must not finalize them.
    _statements.push_back(statement);
    return statement;
  }
  // Runs a statement that returns no rows; a row would count as a failure, because only
  // SQLITE_DONE is accepted.
  void Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // Reset comes before the check so that the statement can run again either way. It reports the
    // failed step's error once more, so Fail still finds the right message, and it leaves the
    // bound parameters in place.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
      Fail(sqlite3_sql(statement));
    }
  }
  // Steps `select` through its rows, calling row(statement) for each.
  template <typename F>
  void Rows(sqlite3_stmt* select, F&& row) {
    int rc;
    // Text pointers got from a row last only until the next step, so the callback has to copy what
    // it keeps, as Text does.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      row(select);
    }
    sqlite3_reset(select);
    // The loop also ends on an error; without this check a broken read would pass for a short
    // result.
    if (rc != SQLITE_DONE) {
      Fail("select");
    }
  }
  static std::string Text(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. The column must not be NULL, as a string cannot be built from a null pointer:
    // body and name are declared NOT NULL, and SqliteFieldRows::Load handles NULL values before it
    // gets here.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
  }

 private:
  sqlite3* _db = nullptr;
  // Every statement made by Prepare, owned here until the destructor.
  std::vector<sqlite3_stmt*> _statements;
};

// The bar the storage is held to: the same events, one JSON row each.
class SqliteEvents : public SqliteDb {
 public:
  explicit SqliteEvents(const std::filesystem::path& path) : SqliteDb(path) {
    // The table has to exist before the statements below are prepared, because SQLite checks them
    // against the schema. If one of them fails, the base is already constructed, so its destructor
    // still cleans up.
    Exec("CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    _begin = Prepare("BEGIN IMMEDIATE");
    _delete = Prepare("DELETE FROM events");
    _insert = Prepare("INSERT INTO events (seq, body) VALUES (?, ?)");
    _commit = Prepare("COMMIT");
    _select = Prepare("SELECT body FROM events ORDER BY seq");
  }

  // One transaction replacing every row.
  void Save(const std::vector<std::string>& bodies) {
    // Within one transaction the 300 inserts share a single commit and its fsync; separate inserts
    // would each wait for their own.
    Step(_begin);
    Step(_delete);
    std::int64_t seq = 0;
    for (const std::string& body : bodies) {
      // Parameters count from 1 while seq counts from 0, so 300 bodies get the keys 0 to 299, and
      // Load's ORDER BY returns them in the order given.
      sqlite3_bind_int64(_insert, 1, seq++);
      // SQLITE_STATIC makes SQLite read the caller's bytes without copying them; body outlives the
      // Step that uses it.
      sqlite3_bind_text(_insert, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
      Step(_insert);
    }
    Step(_commit);
  }

  // Returns the JSON text as stored; SqliteLoadEvents300 adds the cost of turning it into events.
  std::vector<std::string> Load() {
    std::vector<std::string> bodies;
    Rows(_select, [&bodies](sqlite3_stmt* row) { bodies.push_back(Text(row, 0)); });
    return bodies;
  }

 private:
  // Borrowed from the base class, which finalizes them.
  sqlite3_stmt* _begin;
  sqlite3_stmt* _delete;
  sqlite3_stmt* _insert;
  sqlite3_stmt* _commit;
  sqlite3_stmt* _select;
};

// The same events with one typed row per field, read straight back into events: what the storage's load
// gives, from rows that need no parsing.
class SqliteFieldRows : public SqliteDb {
 public:
  explicit SqliteFieldRows(const std::filesystem::path& path) : SqliteDb(path) {
    // The table is stored in the order of its key (event, pos), the order Load asks for, so
    // reading it back needs no sort.
    Exec(
        "CREATE TABLE IF NOT EXISTS fields (event INTEGER, pos INTEGER, name TEXT NOT NULL, value ANY, "
        "PRIMARY KEY (event, pos)) WITHOUT ROWID");
    _begin = Prepare("BEGIN IMMEDIATE");
    _delete = Prepare("DELETE FROM fields");
    _insert = Prepare("INSERT INTO fields (event, pos, name, value) VALUES (?, ?, ?, ?)");
    _commit = Prepare("COMMIT");
    _select = Prepare("SELECT event, name, value FROM fields ORDER BY event, pos");
  }

  // Writes one row per field, keyed by the event's place in the list and the field's place in the
  // event: the third field of the first event is row (0, 2). All rows share one transaction.
  void Save(const std::vector<EventPtr>& events) {
    Step(_begin);
    Step(_delete);
    for (std::size_t e = 0; e < events.size(); ++e) {
      const FieldMap& fields = events[e]->Fields();
      for (std::size_t f = 0; f < fields.size(); ++f) {
        const auto& [name, value] = fields[f];
        sqlite3_bind_int64(_insert, 1, static_cast<std::int64_t>(e));
        sqlite3_bind_int64(_insert, 2, static_cast<std::int64_t>(f));
        sqlite3_bind_text(_insert, 3, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        if (const auto* text = std::get_if<std::string>(&value)) {
          sqlite3_bind_text(_insert, 4, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
          sqlite3_bind_int64(_insert, 4, *number);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
          // Text 'true'/'false' keeps a flag apart from an integer.
          sqlite3_bind_text(_insert, 4, *flag ? "true" : "false", -1, SQLITE_STATIC);
        } else {
          // The bind is needed even for an empty value, because reset keeps bindings and the
          // previous field's value would be written again.
          sqlite3_bind_null(_insert, 4);
        }
        Step(_insert);
      }
    }
    Step(_commit);
  }

  // Rebuilds events from rows sorted by event: fields gathers one event's rows and is handed over
  // when the number changes. Rows numbered 0, 0, 1 give the first event on reaching the third row
  // and the second after the last.
  std::vector<EventPtr> Load() {
    std::vector<EventPtr> events;
    FieldMap fields;
    // Saved numbers start at 0, so -1 means that no row has been read yet.
    std::int64_t current = -1;
    Rows(_select, [&](sqlite3_stmt* row) {
      const std::int64_t event = sqlite3_column_int64(row, 0);
      if (event != current && current >= 0) {
        events.push_back(Event::FromStoredFields(std::move(fields)));
        // A moved-from container has no promised content, so it is emptied before the next event's
        // fields go in.
        fields.clear();
      }
      current = event;
      FieldValue value;
      switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
          value = static_cast<std::int64_t>(sqlite3_column_int64(row, 2));
          break;
        case SQLITE_NULL:
          break;
        default: {
          std::string text = Text(row, 2);
          // Turns the two texts that Save writes for flags back into bools.
          if (text == "true" || text == "false") {
            value = text == "true";
          } else {
            value = std::move(text);
          }
        }
      }
      fields.emplace_back(Text(row, 1), std::move(value));
    });
    // No later row follows the last event to push it, so it is added here. With an empty table
    // current is still -1 and the list stays empty.
    if (current >= 0) {
      events.push_back(Event::FromStoredFields(std::move(fields)));
    }
    return events;
  }

 private:
  sqlite3_stmt* _begin;
  sqlite3_stmt* _delete;
  sqlite3_stmt* _insert;
  sqlite3_stmt* _commit;
  sqlite3_stmt* _select;
};

// Each event's JSON object, as a row holds it.
std::vector<std::string> JsonRows(const std::vector<EventPtr>& events) {
  std::vector<std::string> rows;
  for (const EventPtr& event : events) {
    const std::string body = Event::ToJson({event});
    const std::string_view prefix = "{\"events\":[";
    // Cuts off the 11 characters of the prefix and the closing "]}". For {"events":[{"a":1}]}, 20
    // characters long, it takes 7 from position 11: {"a":1}. A change to the wrapper ToJson writes
    // has to be followed here.
    rows.push_back(body.substr(prefix.size(), body.size() - prefix.size() - 2));
  }
  return rows;
}

// The rows are turned into JSON before the loop, so only the database work is timed, while
// StorageSave300 also pays for its own conversion. That favours SQLite in the ratio.
void SqliteSave300(benchmark::State& state) {
  DataDir dir;
  SqliteEvents db(dir.Path / "events.sqlite");
  const auto rows = JsonRows(TypicalEvents(300));
  for (auto _ : state) {
    db.Save(rows);
  }
}
BENCHMARK(SqliteSave300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Gives back strings, not events, so it does less than StorageLoad300; the next two load
// benchmarks end with events as the storage does.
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
  // The ordered variant keeps the fields in the order they were written; the plain json type would
  // sort them by name.
  const auto object = nlohmann::ordered_json::parse(row);
  for (const auto& [name, value] : object.items()) {
    if (value.is_string()) {
      fields.emplace_back(name, value.get<std::string>());
    } else if (value.is_boolean()) {
      fields.emplace_back(name, value.get<bool>());
    } else if (value.is_number_integer()) {
      fields.emplace_back(name, value.get<std::int64_t>());
    } else {
      // Null lands here, and so would a fraction, an array or an object.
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
  // Reading, parsing and building the events are all inside the timing.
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

// Takes the events themselves, as the storage does, so walking their fields and binding each value
// count towards the time.
void SqliteFieldRowsSave300(benchmark::State& state) {
  DataDir dir;
  SqliteFieldRows db(dir.Path / "fields.sqlite");
  const auto events = TypicalEvents(300);
  for (auto _ : state) {
    db.Save(events);
  }
}
BENCHMARK(SqliteFieldRowsSave300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Reads typed columns straight into events, with no JSON parser between.
void SqliteFieldRowsLoad300(benchmark::State& state) {
  DataDir dir;
  SqliteFieldRows db(dir.Path / "fields.sqlite");
  db.Save(TypicalEvents(300));
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Load());
  }
}
BENCHMARK(SqliteFieldRowsLoad300)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The console table, then the storage's times over SQLite's (below 1 is faster than SQLite).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Tabular alone, without the colour option, keeps colour codes out of the output.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // Called as results come in, so it only prints the table and notes the times; the ratios wait
  // for Finalize, when both sides of each pair are known.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        continue;
      }
      // Without repetitions the single run is filed under "median", so the ratios print in that
      // case too. With repetitions the separate runs are passed over and only their median and min
      // are kept.
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
        // function_name leaves out suffixes for arguments and repetitions, so it equals the plain
        // names listed in Finalize. The time is in the benchmark's own unit; the compared ones all
        // use microseconds, which lets them be divided directly.
        _realTimes["median"][run.run_name.function_name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Aggregate &&
                 (run.aggregate_name == "median" || run.aggregate_name == "min")) {
        _realTimes[run.aggregate_name][run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // Pairs of storage time over SQLite time. The names have to match the benchmark functions
    // exactly, or the pair is silently left out.
    const std::pair<const char*, const char*> ratios[] = {
        {"StorageLoad300", "SqliteLoad300"},          {"StorageLoad300", "SqliteLoadEvents300"},
        {"StorageLoad300", "SqliteFieldRowsLoad300"}, {"StorageSave300", "SqliteSave300"},
        {"StorageSave300", "SqliteFieldRowsSave300"}, {"StorageWriteAtomicOnly300", "SqliteSave300"},
    };
    for (const auto& [statistic, times] : _realTimes) {
      for (const auto& [ours, sqlite] : ratios) {
        const auto a = times.find(ours);
        const auto b = times.find(sqlite);
        // A filter on the command line may leave one side out; its ratios are then skipped. Times
        // of 150 and 300 would print 0.5.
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

// Written out because BENCHMARK_MAIN has no place for a reporter of one's own.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken the flags it knows out of argv, so whatever is left is a mistake
  // and ends the program with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
