/*
 * Checks that the attribution id is created once, stored in a file in the data directory and read
 * back from there later. Pointing the application at another directory stands in for a different
 * installation, which lets one process test a kept id as well as a damaged one.
 */
#include "engine/platform/AttributionSdk.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::AttributionSdk;

class AttributionSdkTest : public TestSupport::EngineTest {};

TEST_F(AttributionSdkTest, TheIdIsKeptInTheDataDirectoryForLaterLaunches) {
  const std::string id = AttributionSdk::GetAttributionId();
  // Thirteen digits, a dash and nineteen digits; regex_match requires the whole string to fit.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{13}-[0-9]{19}"))) << id;
  EXPECT_EQ(AttributionSdk::IdFilePath(), DataDir / "attribution_id.txt");
  EXPECT_EQ(Engine::Files::ReadAll(DataDir / "attribution_id.txt"), id);
  EXPECT_EQ(AttributionSdk::GetAttributionId(), id);
}

TEST_F(AttributionSdkTest, AKeptIdIsReadAndADamagedOneReplaced) {
  const std::string kept = "1703334567890-1234567890123456789";
  Engine::Files::WriteAtomic(DataDir / "attribution_id.txt", kept);
  EXPECT_EQ(AttributionSdk::GetAttributionId(), kept);

  TestSupport::TempDir other;
  Engine::Files::WriteAtomic(other / "attribution_id.txt", "not an id");
  // After this switch the id must come from the new directory's file, not from the one returned a
  // moment ago.
  Engine::Application::Configure("com.tarnhollow.tests", "1.0.0", other.Path());
  const std::string fresh = AttributionSdk::GetAttributionId();
  EXPECT_NE(fresh, kept);
  EXPECT_TRUE(std::regex_match(fresh, std::regex("[0-9]{13}-[0-9]{19}"))) << fresh;
  EXPECT_EQ(Engine::Files::ReadAll(other / "attribution_id.txt"), fresh);
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "does not hold an id"));
  // Goes back before the temporary directory leaves scope. The first id must reappear, so
  // replacing the damaged one left the other file alone.
  Engine::Application::Configure("com.tarnhollow.tests", "1.0.0", DataDir.Path());
  EXPECT_EQ(AttributionSdk::GetAttributionId(), kept);
}

}  // namespace
