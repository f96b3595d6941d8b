/*
 * Exercises atomic replacement, reading and temporary-file cleanup against real files in a fresh
 * temporary directory per case. The simpler tests work in one process and compare file contents
 * and directory listings. Two others fork writers, one pair racing on the same path and one writer
 * killed at varying moments, and check that a reader sees complete contents. Listing the directory
 * afterwards shows whether a write left a temporary file behind.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace {

using Engine::Files;

// Returned as a set because directory iteration has no fixed order.
std::set<std::string> Names(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Reads through a plain stream instead of Files, so the check does not lean on the code under
// test.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Beyond any pid_max the kernel allows: no process has it.
constexpr long GonePid = 99999999;

TEST(FilesTest, AWriteLeavesOnlyItsFileAndNeverTouchesAnotherWritersTemporary) {
  TestSupport::TempDir dir;
  const auto file = dir / "Save.data";
  // Another program's write in progress, under the names a temporary file may have.
  const std::filesystem::path others[] = {
      dir / "Save.data.tmp",
      Files::TemporaryNameFor(file, static_cast<long>(::getpid()) + 1, 42),
  };
  for (const auto& other : others) {
    std::ofstream(other, std::ios::binary) << "half of another writer's file";
  }
  Files::WriteAtomic(file, "first");
  Files::WriteAtomic(file, "second");
  EXPECT_EQ(Read(file), "second");
  for (const auto& other : others) {
    EXPECT_EQ(Read(other), "half of another writer's file") << other;
  }
  // The two foreign temporaries and Save.data: neither write left a file of its own.
  EXPECT_EQ(Names(dir.Path()).size(), 3u);
}

TEST(FilesTest, OnlyOurOwnTemporariesOfProcessesThatAreGoneAreRemoved) {
  TestSupport::TempDir dir;
  const auto file = dir / "Save.data";
  struct Case {
    std::filesystem::path Path;
    bool Directory;
    bool Removed;
  };
  // The first two rows are names our own code makes for a process that is gone, and they account
  // for the 2 removals expected below. The others must stay: a live process's temporary, a
  // directory under a matching name, names that merely resemble ours (no process id, a shorter
  // last part, a last part ending in the non-hex letter g, no target name before .tmp), and the
  // data file itself.
  const Case cases[] = {
      {Files::TemporaryNameFor(file, GonePid, 0x1234), false, true},
      {Files::TemporaryNameFor(dir / "events.dat", GonePid, ~0ull), false, true},
      {Files::TemporaryNameFor(file, static_cast<long>(::getpid()), 7), false, false},
      {Files::TemporaryNameFor(file, GonePid, 9), true, false},
      {dir / "Save.data.tmp", false, false},
      {dir / "Save.data.tmp-99999999-12", false, false},
      {dir / "Save.data.tmp-99999999-000000000000000g", false, false},
      {dir / "Save.data.tmp--0000000000000001", false, false},
      {dir / ".tmp-99999999-0000000000000001", false, false},
      {file, false, false},
  };
  for (const Case& c : cases) {
    if (c.Directory) {
      std::filesystem::create_directory(c.Path);
    } else {
      std::ofstream(c.Path, std::ios::binary) << "x";
    }
  }
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 2u);
  for (const Case& c : cases) {
    EXPECT_EQ(std::filesystem::exists(c.Path), !c.Removed) << c.Path;
  }
}

TEST(FilesTest, SomethingThatCannotBeOpenedIsNeitherReadNorReplaced) {
  struct Case {
    const char* Name;
    // Returns void because ASSERT_EQ inside a lambda needs that; a failure there leaves the
    // lambda, not the test.
    std::function<void(const std::filesystem::path&)> Make;
    bool NeedsUnprivileged;
  };
  const Case cases[] = {
      {"a directory", [](const auto& path) { std::filesystem::create_directory(path); }, false},
      {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
      {"a file without read permission",
       [](const auto& path) {
         std::ofstream(path, std::ios::binary) << "kept";
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       true},
  };
  for (const Case& c : cases) {
    // Root reads files whatever their permission bits say, so the unreadable case cannot be set up
    // for it.
    if (c.NeedsUnprivileged && ::geteuid() == 0) {
      continue;
    }
    TestSupport::TempDir dir;
    const auto path = dir / "Save.data";
    c.Make(path);
    // Looks at the path without opening it, which matters for the FIFO: a plain open for reading
    // would wait for a writer. The type is compared again after the refused write to show that
    // nothing was replaced.
    const auto type = std::filesystem::symlink_status(path).type();
    EXPECT_THROW(Files::ReadIfPresent(path), Engine::FileUnopenable) << c.Name;
    EXPECT_THROW(Files::ReadAll(path), Engine::FileUnopenable) << c.Name;
    try {
      Files::WriteAtomic(path, "new");
      ADD_FAILURE() << c.Name << ": replaced";
    } catch (const Engine::FileUnopenable& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("cannot replace " + path.string())) << e.what();
    }
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type) << c.Name;
    // The refused write must not leave a temporary beside the path either.
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"Save.data"}) << c.Name;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
}

TEST(FilesTest, TwoProcessesWritingOneFileNeverLeaveItTorn) {
  // Two writers of different sizes: a shared temporary name would let one's bytes land in the other's file.
  TestSupport::TempDir dir;
  const auto path = dir / "Save.data";
  const std::string contents[] = {std::string(48 * 1024, 'a'), std::string(80 * 1024, 'b')};
  constexpr int Writes = 150;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // The child has to leave through _exit, on success and on an exception alike. Returning from
    // here would run the rest of the tests a second time and destroy the child's copy of the
    // TempDir while the parent still uses the directory.
    if (writers[w] == 0) {
      int status = 0;
      try {
        for (int i = 0; i < Writes; ++i) {
          Files::WriteAtomic(path, contents[w]);
        }
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
  }
  int torn = 0;
  bool ended[2] = {false, false};
  int statuses[2] = {0, 0};
  while (!ended[0] || !ended[1]) {
    // Reads race with both writers until both have ended. Before the first rename there is no
    // file, which gives no value and does not count as torn.
    if (const std::optional<std::string> bytes = Files::ReadIfPresent(path);
        bytes && *bytes != contents[0] && *bytes != contents[1]) {
      ++torn;
    }
    for (int w = 0; w < 2; ++w) {
      // The short circuit keeps waitpid from being called again for a child already collected,
      // which would fail and leave the loop without its answer.
      ended[w] = ended[w] || ::waitpid(writers[w], &statuses[w], WNOHANG) == writers[w];
    }
  }
  EXPECT_EQ(torn, 0);
  for (const int status : statuses) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::string last = Files::ReadAll(path);
  EXPECT_TRUE(last == contents[0] || last == contents[1]);
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"Save.data"});
}

TEST(FilesTest, AWriterKilledAtAnyPointLeavesTheOldFileOrTheNewOne) {
  TestSupport::TempDir dir;
  const auto path = dir / "Save.data";
  std::string old = "first";
  Files::WriteAtomic(path, old);
  // Seeded kill points over a writer that keeps replacing the file with one of two contents of a few hundred
  // KiB in turn: each kill lands in some write, flush or rename that changes the file.
  std::mt19937 random(20240611);
  // From no delay up to 4 ms, so that kills are spread over different points of the writer's loop.
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  constexpr int Rounds = 40;
  for (int round = 0; round < Rounds; ++round) {
    // The size grows by 4099 bytes a round, which keeps the contents distinct when the letters
    // repeat after 26 rounds: round 0 and round 26 both write 'a', but 262144 and 368718 bytes of
    // it.
    const std::size_t size = 256 * 1024 + static_cast<std::size_t>(round) * 4099;
    const std::string contents[] = {std::string(size, static_cast<char>('a' + round % 26)),
                                    std::string(size + 1000, static_cast<char>('A' + round % 26))};
    // The child sends one byte when it is running, so the delay is counted from there and not from
    // the fork.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(ready[0]);
      const char started = 1;
      if (::write(ready[1], &started, 1) != 1) {
        ::_exit(2);
      }
      // Until killed: only a failed write ends the loop.
      try {
        for (std::size_t i = 0;; ++i) {
          Files::WriteAtomic(path, contents[i % 2]);
        }
      } catch (...) {
      }
      ::_exit(1);
    }
    ::close(ready[1]);
    char started = 0;
    // The parent has closed its own write end, so if the child dies before writing, this read
    // returns 0 and fails the test instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    // The child must be collected before the cleanup below: until then its process id still
    // exists, and its temporary would look like a live writer's.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Shows that the kill ended the writer. An exit with 1 or 2 would mean that a write or the
    // start signal had failed first.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended with " << status;
    const std::string now = Files::ReadAll(path);
    ASSERT_TRUE(now == old || now == contents[0] || now == contents[1])
        << "round " << round << ": " << now.size() << " bytes, none of the contents written";
    // What survived this round is the old content that the next round's kill may leave in place.
    old = now;
    // The killed writer's temporary file, if any, is one of a process that is gone.
    Files::RemoveStaleTemporaries(dir.Path());
    ASSERT_EQ(Names(dir.Path()), std::set<std::string>{"Save.data"}) << "round " << round;
  }
}

TEST(FilesTest, AFilePastTheReadLimitIsRefusedAsDamagedWithoutReadingIt) {
  TestSupport::TempDir dir;
  const auto path = dir / "Save.data";
  std::ofstream(path, std::ios::binary) << "x";
  // Sparse: no disk is used, and only a read of it would take the memory.
  std::filesystem::resize_file(path, Files::MaxReadBytes + 1);
  // The FileUnopenable handler stands first so that a refusal of that kind counts as a failure and
  // is not taken for the expected FileError.
  try {
    (void)Files::ReadIfPresent(path);
    ADD_FAILURE() << "read";
  } catch (const Engine::FileUnopenable& e) {
    ADD_FAILURE() << "taken as unopenable: " << e.what();
  } catch (const Engine::FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read " + path.string() + ": larger than " +
                                         std::to_string(Files::MaxReadBytes) + " bytes");
  }
  // The limit is inclusive: a file of exactly MaxReadBytes is read in full.
  std::filesystem::resize_file(path, Files::MaxReadBytes);
  EXPECT_EQ(Files::ReadAll(path).size(), Files::MaxReadBytes);
}

TEST(FilesTest, NothingAtThePathReadsAsNoBytesAndIsWritten) {
  TestSupport::TempDir dir;
  const auto path = dir / "Save.data";
  // A missing file and an empty one must stay distinct: no value for the first, an empty string
  // for the second. ReadAll has no way to say "missing" and throws.
  EXPECT_EQ(Files::ReadIfPresent(path), std::nullopt);
  EXPECT_THROW(Files::ReadAll(path), Engine::FileError);
  Files::WriteAtomic(path, "");
  EXPECT_EQ(Files::ReadIfPresent(path), std::optional<std::string>(""));
  Files::WriteAtomic(path, "bytes");
  EXPECT_EQ(Files::ReadAll(path), "bytes");
}

}  // namespace
