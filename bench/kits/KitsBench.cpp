// Costs of the event kit's hot paths: sending one event online, the JSON body of a full offline list, and
// saving and loading that list beside SQLite (WAL, synchronous=FULL) saving and loading the same events.
// The storage and SQLite take turns inside one loop, each timed from events to disk and back to events, so
// a slow moment of the shared disk falls on both; the ratios at the end are the storage's median times over
// SQLite's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// The sender's fields, and one column an interceptor adds that takes every kind in turn: null, a 64-bit
// integer at either end of its range, text that looks like a number, a boolean.
std::vector<EventPtr> TypicalEvents(std::size_t count) {
  std::vector<EventPtr> events;
  events.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    FieldValue extra;
    switch (i % 4) {
      case 0:
        break;
      case 1:
        extra =
            i % 8 == 1 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        break;
      case 2:
        extra = std::string("007");
        break;
      default:
        extra = i % 8 == 3;
    }
    events.push_back(
        Event::Builder("end_level", R"({"app_key":"prototype","level":12,"time":31.5,"result":"win"})")
            .Put("installation_id", "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c")
            .Put("local_ts_millis", std::int64_t{1703334567890} + static_cast<std::int64_t>(i))
            .Put("online", i % 3 == 0)
            .Put("vendor_id", "android-vendor-id")
            .Put("apps_flyer_id", "1703334567890-1234567890123456789")
            .Put("os_version", "33")
            .Put("ad_network", std::move(extra))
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

// A SQLite database in WAL mode with synchronous=FULL, so that every commit waits for its fsync as the
// storage's save waits for its own.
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

// One JSON object per event, written with the kit's own JSON writer and parsed back into events.
class SqliteJsonRows : public SqliteDb {
 public:
  explicit SqliteJsonRows(const std::filesystem::path& path) : SqliteDb(path) {
    Exec("CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    _begin = Prepare("BEGIN IMMEDIATE");
    _delete = Prepare("DELETE FROM events");
    _insert = Prepare("INSERT INTO events (seq, body) VALUES (?, ?)");
    _commit = Prepare("COMMIT");
    _select = Prepare("SELECT body FROM events ORDER BY seq");
  }

  // One transaction replacing every row.
  void Save(const std::vector<EventPtr>& events) {
    static constexpr std::string_view Envelope = "{\"events\":[";
    Step(_begin);
    Step(_delete);
    std::int64_t seq = 0;
    for (const EventPtr& event : events) {
      const std::string body = Event::ToJson({event});
      const std::string_view row =
          std::string_view(body).substr(Envelope.size(), body.size() - Envelope.size() - 2);
      sqlite3_bind_int64(_insert, 1, seq++);
      sqlite3_bind_text(_insert, 2, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
      Step(_insert);
    }
    Step(_commit);
  }

  std::vector<EventPtr> Load() {
    std::vector<EventPtr> events;
    Rows(_select,
         [&events](sqlite3_stmt* row) { events.push_back(Event::FromStoredFields(FieldsOf(Text(row, 0)))); });
    return events;
  }

 private:
  sqlite3_stmt* _begin;
  sqlite3_stmt* _delete;
  sqlite3_stmt* _insert;
  sqlite3_stmt* _commit;
  sqlite3_stmt* _select;
};

// One row per field with its kind beside it, so nothing is left to SQLite's type affinity: the value column
// has no declared type and keeps text as text, and the kind tells a boolean from an integer.
class SqliteFieldRows : public SqliteDb {
 public:
  enum Kind : int { NullKind = 0, TextKind = 1, IntegerKind = 2, BooleanKind = 3 };

  explicit SqliteFieldRows(const std::filesystem::path& path) : SqliteDb(path) {
    Exec(
        "CREATE TABLE IF NOT EXISTS fields (event INTEGER, pos INTEGER, name TEXT NOT NULL, kind INTEGER NOT "
        "NULL, value, PRIMARY KEY (event, pos)) WITHOUT ROWID");
    _begin = Prepare("BEGIN IMMEDIATE");
    _delete = Prepare("DELETE FROM fields");
    _insert = Prepare("INSERT INTO fields (event, pos, name, kind, value) VALUES (?, ?, ?, ?, ?)");
    _commit = Prepare("COMMIT");
    _select = Prepare("SELECT event, name, kind, value FROM fields ORDER BY event, pos");
  }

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
          sqlite3_bind_int(_insert, 4, TextKind);
          sqlite3_bind_text(_insert, 5, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
          sqlite3_bind_int(_insert, 4, IntegerKind);
          sqlite3_bind_int64(_insert, 5, *number);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
          sqlite3_bind_int(_insert, 4, BooleanKind);
          sqlite3_bind_int(_insert, 5, *flag ? 1 : 0);
        } else {
          sqlite3_bind_int(_insert, 4, NullKind);
          sqlite3_bind_null(_insert, 5);
        }
        Step(_insert);
      }
    }
    Step(_commit);
  }

  std::vector<EventPtr> Load() {
    std::vector<EventPtr> events;
    FieldMap fields;
    std::int64_t current = -1;
    Rows(_select, [&](sqlite3_stmt* row) {
      const std::int64_t event = sqlite3_column_int64(row, 0);
      if (event != current && current >= 0) {
        events.push_back(Event::FromStoredFields(std::move(fields)));
        fields.clear();
      }
      current = event;
      FieldValue value;
      switch (sqlite3_column_int(row, 2)) {
        case TextKind:
          value = Text(row, 3);
          break;
        case IntegerKind:
          value = static_cast<std::int64_t>(sqlite3_column_int64(row, 3));
          break;
        case BooleanKind:
          value = sqlite3_column_int(row, 3) != 0;
          break;
        default:
          break;
      }
      fields.emplace_back(Text(row, 1), std::move(value));
    });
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

bool SameEvents(const std::vector<EventPtr>& a, const std::vector<EventPtr>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const EventPtr& x, const EventPtr& y) { return x->Fields() == y->Fields(); });
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Runs `step` and gives its wall time in microseconds.
template <typename F>
double Microseconds(F&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// One way of keeping the events: from events to disk, and from disk back to events.
struct Contender {
  const char* Name;
  std::function<void(const std::vector<EventPtr>&)> Save;
  std::function<std::vector<EventPtr>()> Load;
  std::vector<double> SaveTimes;
  std::vector<double> LoadTimes;
};

// The storage, SQLite with JSON rows and SQLite with field rows, on the same events in one loop: every
// iteration each one saves and loads, and which goes first turns with the iteration. Counters hold the
// median microseconds of each, and the storage's median over each SQLite's ("..._vs_json", "..._vs_fields").
void StorageBesideSqlite(benchmark::State& state) {
  DataDir dir;
  const auto events = TypicalEvents(static_cast<std::size_t>(state.range(0)));
  const EventStorage storage;
  SqliteJsonRows json(dir.Path / "events.sqlite");
  SqliteFieldRows fields(dir.Path / "fields.sqlite");
  Contender contenders[] = {
      {"storage",
       [&](const auto& list) { storage.SaveEvents(list); },
       [&] { return storage.GetSavedEvents(); },
       {},
       {}},
      {"json", [&](const auto& list) { json.Save(list); }, [&] { return json.Load(); }, {}, {}},
      {"fields", [&](const auto& list) { fields.Save(list); }, [&] { return fields.Load(); }, {}, {}},
  };
  // A contender that loses or changes a value would be timed doing less work.
  for (Contender& contender : contenders) {
    contender.Save(events);
    if (!SameEvents(contender.Load(), events)) {
      state.SkipWithError((std::string(contender.Name) + " loads back other events than it saved").c_str());
      return;
    }
  }
  constexpr std::size_t Count = std::size(contenders);
  std::size_t first = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < Count; ++k) {
      Contender& contender = contenders[(first + k) % Count];
      contender.SaveTimes.push_back(Microseconds([&] { contender.Save(events); }));
    }
    for (std::size_t k = 0; k < Count; ++k) {
      Contender& contender = contenders[(first + k) % Count];
      contender.LoadTimes.push_back(Microseconds([&] { benchmark::DoNotOptimize(contender.Load()); }));
    }
    first = (first + 1) % Count;
  }
  double save[Count];
  double load[Count];
  for (std::size_t c = 0; c < Count; ++c) {
    save[c] = Median(contenders[c].SaveTimes);
    load[c] = Median(contenders[c].LoadTimes);
    state.counters[std::string("save_") + contenders[c].Name + "_us"] = save[c];
    state.counters[std::string("load_") + contenders[c].Name + "_us"] = load[c];
  }
  for (std::size_t c = 1; c < Count; ++c) {
    state.counters[std::string("save_vs_") + contenders[c].Name] = save[0] / save[c];
    state.counters[std::string("load_vs_") + contenders[c].Name] = load[0] / load[c];
  }
}
BENCHMARK(StorageBesideSqlite)->Arg(30)->Arg(300)->Arg(3000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// How a replace through a temporary file and a rename flushes, each weaker than Files::WriteAtomic (fsync of
// the file before the rename, of the directory after it), to show what each flush costs.
enum class Flush {
  // The file's fsync only: a power loss cannot bring up the new name over unwritten data, but may undo a
  // rename that had already returned.
  FileBeforeRename,
  // None: a killed writer still leaves the old file or the new one, since the rename is atomic and the page
  // cache outlives the process; a power loss may leave the new name over data never written.
  None,
  // The data written and waited for (sync_file_range: no disk cache flush, no journal commit), the rename,
  // then one fsync of the file. ext4, XFS and F2FS happen to commit the rename with that fsync and to order
  // the waited-for data before it; POSIX promises neither, and sync_file_range's own manual disowns it.
  WrittenThenFileAfterRename,
};

// Replaces `path` with `bytes` flushing as told: what each of a save's disk flushes costs beside
// Files::WriteAtomic, which flushes the file before the rename and the directory after it.
void Replace(const std::filesystem::path& path, std::string_view bytes, Flush flush) {
  std::filesystem::path temp = path;
  temp += ".next";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool done = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (done && flush == Flush::FileBeforeRename) {
    done = ::fsync(fd) == 0;
  }
  if (done && flush == Flush::WrittenThenFileAfterRename) {
    done =
        ::sync_file_range(
            fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0;
  }
  done = done && ::rename(temp.c_str(), path.c_str()) == 0;
  if (done && flush == Flush::WrittenThenFileAfterRename) {
    done = ::fsync(fd) == 0;
  }
  if (fd < 0 || ::close(fd) != 0 || !done) {
    throw std::runtime_error("cannot replace " + path.string());
  }
}

// Files::WriteAtomic beside the same replace flushed in the other ways, taking turns in one loop on a full
// list's stream. Counters hold the medians in microseconds.
void ReplaceFlushes(benchmark::State& state) {
  DataDir dir;
  const std::string bytes = WriteEventList(TypicalEvents(300));
  const auto path = dir.Path / "stream.dat";
  const std::function<void()> ways[] = {
      [&] { Engine::Files::WriteAtomic(path, bytes); },
      [&] { Replace(path, bytes, Flush::FileBeforeRename); },
      [&] { Replace(path, bytes, Flush::WrittenThenFileAfterRename); },
      [&] { Replace(path, bytes, Flush::None); },
  };
  const char* names[] = {"write_atomic_us", "file_fsync_only_us", "written_then_fsync_us", "no_fsync_us"};
  std::vector<double> times[std::size(ways)];
  std::size_t first = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < std::size(ways); ++k) {
      const std::size_t w = (first + k) % std::size(ways);
      times[w].push_back(Microseconds(ways[w]));
    }
    first = (first + 1) % std::size(ways);
  }
  for (std::size_t w = 0; w < std::size(ways); ++w) {
    state.counters[names[w]] = Median(times[w]);
  }
}
BENCHMARK(ReplaceFlushes)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The console table, then the storage's medians over SQLite's at each list size (below 1 is faster than
// SQLite).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Tabular alone, without the colour option, keeps colour codes out of the output.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // False once a benchmark stopped with an error, such as a contender loading back other events.
  bool AllRan() const { return _allRan; }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      _allRan = _allRan && !run.error_occurred;
      if (!run.error_occurred && run.run_name.function_name == "StorageBesideSqlite") {
        _ratios[run.run_name.args] = run.counters;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const auto& [events, counters] : _ratios) {
      out << "storage / sqlite at " << events << " events:";
      for (const char* ratio : {"save_vs_json", "save_vs_fields", "load_vs_json", "load_vs_fields"}) {
        if (const auto found = counters.find(ratio); found != counters.end()) {
          out << " " << ratio << " " << std::fixed << std::setprecision(2) << found->second.value;
        }
      }
      out << "\n";
    }
  }

 private:
  // The counters of each list size, by its argument text.
  std::map<std::string, benchmark::UserCounters> _ratios;
  bool _allRan = true;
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
  return reporter.AllRan() ? 0 : 1;
}
