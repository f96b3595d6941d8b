/*
 * Takes locks on temporary directories and checks who is refused and with what message. A lock
 * lasts as long as its object, so the tests steer it through object lifetime.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::DataDirectoryInUse;
using Engine::DataDirectoryLock;

TEST(DataDirectoryLockTest, ASecondHolderIsRefusedNamingTheDirectoryAndTheFirstHolder) {
  TestSupport::TempDir dir;
  // Held in an optional so that reset() can release the lock in mid-test. The refused holder is in
  // the same process as the first, which is why the message carries this process's own id.
  std::optional<DataDirectoryLock> first;
  first.emplace(dir.Path());
  EXPECT_EQ(TestSupport::FailureOf<DataDirectoryInUse>([&] { DataDirectoryLock second(dir.Path()); }),
            "cannot use the data directory " + dir.Path().string() +
                ": another program is running on it (process " + std::to_string(::getpid()) +
                "); end it first, or give this one another --data-dir");
  // Refused again while held; free once the first is gone.
  EXPECT_THROW(DataDirectoryLock(dir.Path()), DataDirectoryInUse);
  first.reset();
  // Each temporary lock is gone at the end of its statement, so the second attempt succeeds as
  // well. The lock file itself stays behind after release.
  EXPECT_NO_THROW(DataDirectoryLock(dir.Path()));
  EXPECT_NO_THROW(DataDirectoryLock(dir.Path()));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / DataDirectoryLock::FileName));
}

TEST(DataDirectoryLockTest, TwoDirectoriesAreHeldAtOnce) {
  TestSupport::TempDir one;
  TestSupport::TempDir other;
  const DataDirectoryLock first(one.Path());
  EXPECT_NO_THROW(DataDirectoryLock(other.Path()));
}

TEST(DataDirectoryLockTest, ALockFileThatCannotBeOpenedIsAFileErrorNamingIt) {
  TestSupport::TempDir dir;
  // A directory in the lock file's place makes opening it fail, which must be told apart from a
  // directory in use.
  std::filesystem::create_directory(dir / DataDirectoryLock::FileName);
  const std::string failure =
      TestSupport::FailureOf<Engine::FileError>([&] { DataDirectoryLock lock(dir.Path()); });
  EXPECT_TRUE(failure.starts_with("cannot use the data directory " + dir.Path().string() +
                                  ": cannot open its lock file " +
                                  (dir / DataDirectoryLock::FileName).string()))
      << failure;
}

}  // namespace
