// The writer thread: a write is answered only after its commit, and a full queue refuses at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/event_collector/GroupCommitWriter.h"

using namespace Tools::EventCollector;

namespace {

StoreWrite Batch(int events) {
  StoreWrite write;
  for (int i = 0; i < events; ++i) {
    write.Events.push_back({"t", "iid", i, true, R"({"event_type":"t"})"});
  }
  write.Headers = {"app", "1", "ios", ""};
  return write;
}

// Another process's write lock on the file, as SQLite sees it: the writer cannot commit until it goes.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &_db);
    sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() { Release(); }
  void Release() {
    if (_db != nullptr) {
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(_db);
      _db = nullptr;
    }
  }

 private:
  sqlite3* _db = nullptr;
};

}  // namespace

TEST(GroupCommitWriter, RefusesWhileItsQueueIsFullAndAnswersOnlyAfterTheCommit) {
  TestSupport::TempDir dir;
  const std::string path = (dir / "queue.sqlite").string();
  CollectorStore store(path);
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<std::optional<std::string>> result;
  {
    GroupCommitWriter writer(store, 2000);
    WriteLock lock(path);
    ASSERT_TRUE(writer.Submit(Batch(3), [&](const std::optional<std::string>& error) {
      std::lock_guard guard(mutex);
      result = error;
      answered.notify_all();
    }));
    // The first batch is still waiting for its commit: a second that does not fit beside it is refused.
    EXPECT_FALSE(writer.Submit(Batch(20), [](const std::optional<std::string>&) { ADD_FAILURE(); }));
    {
      std::lock_guard guard(mutex);
      EXPECT_FALSE(result.has_value()) << "answered before its commit";
    }
    lock.Release();
    std::unique_lock guard(mutex);
    answered.wait(guard, [&] { return result.has_value(); });
  }
  EXPECT_EQ(*result, std::nullopt);
  EXPECT_EQ(store.Stats().Events, 3);
}
