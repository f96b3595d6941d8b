#include "kits/base_kit/devices/InstallationIdProvider.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(InstallationIdProvider::InstallationIdFilePath(), DataDir / "game_event_iid.dat");
  const std::string bytes = Engine::Files::ReadAll(DataDir / "game_event_iid.dat");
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
  EXPECT_NE(InstallationIdProvider::NewInstallationId(), InstallationIdProvider::NewInstallationId());
}

TEST_F(InstallationIdProviderTest, ADamagedFileIsReplacedByANewId) {
  for (const std::string& damaged : {std::string(), std::string("\x00\x01\x00", 3), std::string(60, 'x')}) {
    Engine::Files::WriteAtomic(DataDir / "game_event_iid.dat", damaged);
    Log.Clear();
    const InstallationIdProvider provider;
    EXPECT_EQ(provider.GetInstallationId().size(), 36u);
    EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The installation id file"));
    EXPECT_EQ(InstallationIdProvider().GetInstallationId(), provider.GetInstallationId());
    EXPECT_EQ(Engine::Files::ReadAll(DataDir / "game_event_iid.dat").size(), 60u);
  }
}

TEST_F(InstallationIdProviderTest, AnIdThatWouldBreakAHeaderIsReplaced) {
  for (const std::string& id :
       {std::string("id\r\nX-Injected: 1"), std::string("id\n"), std::string("i\0d", 3)}) {
    Engine::Files::WriteAtomic(DataDir / "game_event_iid.dat", Engine::Nrbf::WriteRootString(id));
    Log.Clear();
    const InstallationIdProvider provider;
    EXPECT_EQ(provider.GetInstallationId().size(), 36u);
    EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "the id holds a line break or NUL")) << id;
    EXPECT_EQ(Engine::Nrbf::ReadRootString(Engine::Files::ReadAll(DataDir / "game_event_iid.dat")),
              provider.GetInstallationId());
  }
}

}  // namespace
