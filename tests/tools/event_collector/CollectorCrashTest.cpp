// The collector process killed with SIGKILL while batches arrive from several clients: every batch it
// acknowledged is in the database, whole, and the database is sound.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Each client waits for its answer before it sends the next batch, so at most eight batches are in
// flight when the kill comes.
constexpr int Clients = 8;
constexpr int EventsPerBatch = 10;
constexpr int AcknowledgedBeforeKill = 300;

httplib::Headers PostHeaders() {
  return {{"X-APP-ID", "crash"},
          {"X-Device-Type", "android"},
          {"X-App-Version", "1"},
          {"X-App-Key", "CrashAppKey00000000000000000000000000000000000000000000000000000"},
          {"User-Agent", "crash-android-1"}};
}

// Each batch's events carry the batch's name as their installation id.
std::string Batch(const std::string& name) {
  std::string body = "{\"events\":[";
  for (int i = 0; i < EventsPerBatch; ++i) {
    body += (i == 0 ? "" : ",");
    // The name goes into the JSON unescaped, so it must hold no quote or backslash; names such as
    // c3-17 fit.
    body += R"({"event_type":"crash","value":"{}","installation_id":")" + name +
            R"(","local_ts_millis":)" + std::to_string(i) + R"(,"online":true})";
  }
  return body + "]}";
}

// The port the collector printed on its first line.
int PortFromLog(const std::string& path, pid_t collector) {
  // Every round reopens the log and reads from its start, so it does not matter that early rounds
  // find no file or no line yet.
  for (;;) {
    std::ifstream in(path);
    std::string line;
    if (std::getline(in, line) && line.find("listening on http://127.0.0.1:") != std::string::npos) {
      return std::stoi(line.substr(line.find("127.0.0.1:") + 10));
    }
    // With WNOHANG the result is 0 while the child runs. Anything else means it has ended, for
    // example with 127 after a failed exec, and the port would never appear.
    if (::waitpid(collector, nullptr, WNOHANG) != 0) {
      return -1;
    }
    std::this_thread::yield();
  }
}

}  // namespace

TEST(CollectorCrash, EveryAcknowledgedBatchSurvivesSigkill) {
  TestSupport::TempDir dir;
  const std::string database = (dir / "crash.sqlite").string();
  const std::string log = (dir / "collector.log").string();
  const pid_t collector = ::fork();
  if (collector == 0) {
    // Done before the exec because open descriptors carry over into the new program, whose output
    // then lands in the log.
    std::freopen(log.c_str(), "w", stdout);
    ::execl(TH_EVENT_COLLECTOR, TH_EVENT_COLLECTOR, "--port", "0", "--db", database.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const int port = PortFromLog(log, collector);
  ASSERT_GT(port, 0);

  std::mutex mutex;
  std::condition_variable changed;
  std::set<std::string> acknowledged;
  std::atomic<bool> killed{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < Clients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(std::chrono::seconds(30));
      // n also rises after a failed post, so no name is sent twice. A retry under the same name
      // could leave 20 rows for one batch and look like damage.
      for (int n = 0; !killed; ++n) {
        const std::string name = fmt::format("c{}-{}", c, n);
        const auto res = client.Post("/ev", PostHeaders(), Batch(name), "application/json");
        // No answer came, as for posts caught by the kill. Such a batch may or may not be stored,
        // so it is not counted as acknowledged.
        if (!res) {
          continue;
        }
        if (res->status == 200) {
          std::lock_guard lock(mutex);
          acknowledged.insert(name);
          changed.notify_all();
        }
      }
    });
  }
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return acknowledged.size() >= AcknowledgedBeforeKill; });
  }
  // The mutex is free again and the clients are still posting, so the kill falls among live
  // requests. They are told to stop only after waitpid has confirmed the process is gone.
  ASSERT_EQ(::kill(collector, SIGKILL), 0);
  ::waitpid(collector, nullptr, 0);
  killed = true;
  for (std::thread& client : clients) {
    client.join();
  }

  sqlite3* raw = nullptr;
  // SQLite recovers from whatever journal the killed process left when the file is next read, so
  // the checks below see the recovered state.
  ASSERT_EQ(sqlite3_open(database.c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  // Gives the first column of the first row, or an empty string on failure, which then differs
  // from the expected "ok".
  auto text = [&](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return result;
  };
  EXPECT_EQ(text("PRAGMA integrity_check"), "ok");
  std::map<std::string, int> stored;
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT installation_id, COUNT(*) FROM events GROUP BY installation_id",
                               -1, &rows, nullptr),
            SQLITE_OK);
  while (sqlite3_step(rows) == SQLITE_ROW) {
    stored[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int(rows, 1);
  }
  // Must come before the connection closes: sqlite3_close refuses while a statement is still open.
  sqlite3_finalize(rows);
  std::lock_guard lock(mutex);
  int missing = 0;
  for (const std::string& name : acknowledged) {
    // A name that has no rows is added here with a count of 0, so the loop below names the lost
    // batch as well.
    missing += stored[name] == EventsPerBatch ? 0 : 1;
  }
  EXPECT_EQ(missing, 0) << "of " << acknowledged.size() << " acknowledged batches";
  // A batch is whole or absent, acknowledged or not.
  for (const auto& [name, count] : stored) {
    EXPECT_EQ(count, EventsPerBatch) << name;
  }
  std::printf("CollectorCrash: %zu batches acknowledged, %zu stored\n", acknowledged.size(), stored.size());
}
