/*
 * Checks how Logger turns a message, a level and optional settings into a log entry. A test calls
 * Logger::Log and then reads the fixture's Log, whose entries keep the sink type and the final
 * text in call order. The settings constants below supply the tags and colours that the expected
 * strings spell out. The tag filter is shared state reached through LoggerPrefs, and its contents
 * last no longer than the engine runtime.
 */
#include "template/core/Logger.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::LogType;
using ZNV::Kit::BaseKit::Utils::PreconditionException;
using namespace ZNV::PrototypeTemplate;

const LoggerSettings DataManagerSettings{"DataManager", Engine::Color::FromBytes(24, 230, 241, 255)};
const LoggerSettings CoordinatorSettings{"GameCoordinator", Engine::Color::FromBytes(255, 147, 55, 255)};
const LoggerSettings SessionSettings{"Session", Engine::Color::FromBytes(40, 203, 41, 255)};

class LoggerTest : public TestSupport::EngineTest {};

TEST_F(LoggerTest, EachLevelGoesToItsSinkWithItsFormat) {
  Logger::Log("pause_level", LogLevel::Verbose, &CoordinatorSettings);
  Logger::Log("careful", LogLevel::Warning, &CoordinatorSettings);
  Logger::Log("broken", LogLevel::Error, &DataManagerSettings);
  ASSERT_EQ(Log.Entries().size(), 3u);
  // Colour markup appears on the verbose entry alone; the warning and the error leave it out
  // although their settings hold a colour.
  EXPECT_EQ(Log.Entries()[0].Type, LogType::Plain);
  EXPECT_EQ(Log.Entries()[0].Text, "<color=#FF9337FF>[ZNV][GameCoordinator] pause_level</color>");
  EXPECT_EQ(Log.Entries()[1].Type, LogType::Warning);
  EXPECT_EQ(Log.Entries()[1].Text, "[ZNV][GameCoordinator] careful");
  EXPECT_EQ(Log.Entries()[2].Type, LogType::Error);
  EXPECT_EQ(Log.Entries()[2].Text, "[ZNV][DataManager] broken");
}

TEST_F(LoggerTest, ColourTextsOfTheTemplateServices) {
  EXPECT_EQ(Logger::ColorText(DataManagerSettings.Color), "18E6F1FF");
  EXPECT_EQ(Logger::ColorText(CoordinatorSettings.Color), "FF9337FF");
  EXPECT_EQ(Logger::ColorText(SessionSettings.Color), "28CB29FF");
  // Components outside 0 to 1 are clamped before conversion: 1.5 gives FF and -0.2 gives 00. 0.5 *
  // 255 is 127.5, which rounds up to 128, or 80 in hex.
  EXPECT_EQ(Logger::ColorText({1.5f, -0.2f, 0.5f, 1.0f}), "FF0080FF");
}

TEST_F(LoggerTest, TwoArgumentFormHasAnEmptyTagAndWhite) {
  Logger::Log("plain", LogLevel::Verbose);
  Logger::Log(42, LogLevel::Error);
  Logger::Log(std::string(), LogLevel::Warning);
  ASSERT_EQ(Log.Entries().size(), 3u);
  EXPECT_EQ(Log.Entries()[0].Text, "<color=#FFFFFFFF>[ZNV] plain</color>");
  EXPECT_EQ(Log.Entries()[1].Text, "[ZNV] 42");
  EXPECT_EQ(Log.Entries()[2].Text, "[ZNV] ");
}

TEST_F(LoggerTest, TheTagFilterShowsOnlyListedTags) {
  LoggerPrefs::LogTagsToDisplay().push_back("Session");
  Logger::Log("a", LogLevel::Verbose, &DataManagerSettings);
  Logger::Log("b", LogLevel::Error, &CoordinatorSettings);
  Logger::Log("c", LogLevel::Error);
  Logger::Log("d", LogLevel::Warning, &SessionSettings);
  // A non-empty filter also drops untagged messages such as "c", and being an error does not
  // exempt an entry.
  ASSERT_EQ(Log.Entries().size(), 1u);
  EXPECT_EQ(Log.Entries()[0].Text, "[ZNV][Session] d");
}

TEST_F(LoggerTest, TheTagFilterEndsWithTheRun) {
  LoggerPrefs::LogTagsToDisplay().push_back("Session");
  // The old runtime is gone before the next is built; assigning directly would construct the new
  // one while the old still existed.
  Runtime.reset();
  Runtime = std::make_unique<Engine::Runtime>();
  EXPECT_TRUE(LoggerPrefs::LogTagsToDisplay().empty());
  Logger::Log("shown", LogLevel::Error, &DataManagerSettings);
  EXPECT_EQ(Log.Entries().size(), 1u);
}

TEST_F(LoggerTest, AnUnknownLevelWritesNothing) {
  EXPECT_NO_THROW(Logger::Log("x", static_cast<LogLevel>(3), &SessionSettings));
  EXPECT_TRUE(Log.Entries().empty());
}

TEST_F(LoggerTest, NullsAreRefusedAndNothingIsLogged) {
  const char* noMessage = nullptr;
  const char* noTag = nullptr;
  EXPECT_THROW(Logger::Log(noMessage, LogLevel::Verbose, &SessionSettings), PreconditionException);
  EXPECT_THROW(Logger::Log("x", LogLevel::Verbose, nullptr), PreconditionException);
  EXPECT_THROW(LoggerSettings{noTag}, PreconditionException);
  // EXPECT_THROW checks just the exception type, so the call is repeated here to read its message.
  try {
    Logger::Log("x", LogLevel::Verbose, nullptr);
  } catch (const PreconditionException& e) {
    EXPECT_STREQ(e.what(), "Object is null");
  }
  EXPECT_TRUE(Log.Entries().empty());
}

}  // namespace
