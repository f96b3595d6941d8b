#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using Engine::Files;

std::set<std::string> Names(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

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

}  // namespace
