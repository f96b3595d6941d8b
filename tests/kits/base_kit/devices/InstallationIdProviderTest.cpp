/*
 * Checks that an installation gets one random id, keeps it in a small binary file and reads it
 * back on later launches. A launch is played by constructing a provider: it reads the file, or
 * replaces it when it is missing, damaged, too large or holds an unusable id. When the id cannot
 * be stored, the provider still has one for this run and reports the reason through Failure and
 * the log. The tests prepare the file or the data directory first, because the provider acts on
 * what it finds there.
 */
#include "kits/base_kit/devices/InstallationIdProvider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "engine/platform/Files.h"
#include "engine/serialization/Nrbf.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::BaseKit::InstallationIdProvider;

class InstallationIdProviderTest : public TestSupport::EngineTest {};

TEST_F(InstallationIdProviderTest, TheFirstLaunchWritesTheSixtyByteStream) {
  const InstallationIdProvider provider;
  const std::string& id = provider.GetInstallationId();
  // The pattern is that of a random UUID: the third group starts with version digit 4 and the
  // fourth with 8, 9, a or b.
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(InstallationIdProvider::InstallationIdFilePath(), DataDir / "game_event_iid.dat");
  const std::string bytes = Engine::Files::ReadAll(DataDir / "game_event_iid.dat");
  // The lengths are given explicitly because the literals contain zero bytes, at which a plain
  // conversion from a C string would stop. They add up to 17 + 6 + 36 + 1 = 60, and the 0x24 just
  // before the id is its length, 36.
  const std::string expected =
      std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17) +
      std::string("\x06\x01\x00\x00\x00\x24", 6) + id + std::string("\x0b", 1);
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(bytes, expected);
}

TEST_F(InstallationIdProviderTest, LaterProvidersReadTheSameId) {
  const InstallationIdProvider first;
  const InstallationIdProvider second;
  EXPECT_EQ(first.GetInstallationId(), second.GetInstallationId());
  // Two fresh ids differ, so the equality above must come from the stored file and not from a
  // generator that repeats itself.
  EXPECT_NE(InstallationIdProvider::NewInstallationId(), InstallationIdProvider::NewInstallationId());
}

TEST_F(InstallationIdProviderTest, ADamagedFileIsReplacedByANewId) {
  // Three kinds of damage: nothing at all, a stream cut short, and the right length of 60 with the
  // wrong content, which a check of the size alone would accept.
  for (const std::string& damaged : {std::string(), std::string("\x00\x01\x00", 3), std::string(60, 'x')}) {
    Engine::Files::WriteAtomic(DataDir / "game_event_iid.dat", damaged);
    // Cleared in each round, so the error found below belongs to this file and not to the one
    // before.
    Log.Clear();
    const InstallationIdProvider provider;
    EXPECT_EQ(provider.GetInstallationId().size(), 36u);
    EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The installation id file"));
    // A further provider gets the same id, so the replacement was really written and can be read.
    EXPECT_EQ(InstallationIdProvider().GetInstallationId(), provider.GetInstallationId());
    EXPECT_EQ(Engine::Files::ReadAll(DataDir / "game_event_iid.dat").size(), 60u);
  }
}

TEST_F(InstallationIdProviderTest, AFilePastTheReadLimitIsReplacedUnread) {
  const std::filesystem::path file = DataDir / "game_event_iid.dat";
  std::ofstream(file, std::ios::binary) << "x";
  // Growing the file by resizing puts it one byte past the limit without writing all that data
  // from the test.
  std::filesystem::resize_file(file, Engine::Files::MaxReadBytes + 1);
  const InstallationIdProvider provider;
  // Failure stays empty although an error was logged: it reports an id that could not be kept, and
  // here the new one was stored.
  EXPECT_TRUE(provider.Failure().empty()) << provider.Failure();
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "larger than"));
  EXPECT_EQ(Engine::Nrbf::ReadRootString(Engine::Files::ReadAll(file)), provider.GetInstallationId());
}

TEST_F(InstallationIdProviderTest, AnIdThatWouldBreakAHeaderIsReplaced) {
  for (const std::string& id :
       {std::string("id\r\nX-Injected: 1"), std::string("id\n"), std::string("i\0d", 3)}) {
    // Each id is wrapped in a well-formed stream, so parsing succeeds and only the check of the
    // id's characters can reject it.
    Engine::Files::WriteAtomic(DataDir / "game_event_iid.dat", Engine::Nrbf::WriteRootString(id));
    Log.Clear();
    const InstallationIdProvider provider;
    EXPECT_EQ(provider.GetInstallationId().size(), 36u);
    EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "the id holds a line break or NUL")) << id;
    EXPECT_EQ(Engine::Nrbf::ReadRootString(Engine::Files::ReadAll(DataDir / "game_event_iid.dat")),
              provider.GetInstallationId());
  }
}

TEST_F(InstallationIdProviderTest, AnIdThatCannotBeKeptIsSaidAndTheRunHasOneOfItsOwn) {
  const std::filesystem::path file = DataDir / "game_event_iid.dat";
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::string Says;
    bool NeedsUnprivileged;
  };
  // Says is the expected start of the log line, not the whole of it. Each Make runs just before
  // its provider is constructed and captures by reference, so it uses the paths of this test.
  const Case cases[] = {
      {"a directory in the file's place", [&] { std::filesystem::create_directory(file); },
       "The installation id file " + file.string() + " cannot be opened (cannot open " + file.string() +
           ": not a regular file); it is left as it is; this run uses an id that is not kept",
       false},
      {"a data directory that is a file",
       [&] {
         std::ofstream(DataDir / "plain", std::ios::binary) << "x";
         Engine::Application::Configure("com.tarnhollow.tests", "1.0.0", DataDir / "plain");
       },
       "The installation id cannot be kept (cannot use the data directory " + (DataDir / "plain").string(),
       false},
      {"a read-only data directory on the first launch",
       [&] {
         std::filesystem::permissions(
             DataDir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "The installation id cannot be stored (cannot create " + file.string(), true},
  };
  for (const Case& c : cases) {
    // Root is not held back by permission bits, so a case that relies on them could not fail as
    // expected there.
    if (c.NeedsUnprivileged && ::geteuid() == 0) {
      continue;
    }
    Log.Clear();
    c.Make();
    const InstallationIdProvider provider;
    // Write access returns before the checks, so that a failed assertion cannot leave behind a
    // directory that resists clean-up.
    std::filesystem::permissions(DataDir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(provider.GetInstallationId().size(), 36u) << c.Name;
    // Failure is compared only up to the first semicolon; the log line goes on with what happens
    // to the file and the id. Without a semicolon, find gives npos and substr keeps the whole
    // text.
    EXPECT_TRUE(provider.Failure().starts_with(c.Says.substr(0, c.Says.find(';')))) << provider.Failure();
    // An ASSERT, because the next check reads element 0 of the error lines.
    ASSERT_EQ(Log.Count(Engine::LogType::Error), 1u) << c.Name;
    EXPECT_TRUE(Log.Lines(Engine::LogType::Error)[0].starts_with(c.Says))
        << Log.Lines(Engine::LogType::Error)[0];
    // Points the application back at the real data directory, which one of the cases replaces with
    // a file.
    Engine::Application::Configure("com.tarnhollow.tests", "1.0.0", DataDir.Path());
  }
  // The directory in the file's place was neither deleted nor overwritten, so a new provider still
  // reports a failure.
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_FALSE(InstallationIdProvider().Failure().empty());
}

}  // namespace
