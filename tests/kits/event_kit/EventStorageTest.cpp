/*
 * Checks that a list of events written by SaveEvents comes back unchanged from GetSavedEvents.
 * Each call uses a fresh EventStorage, so the file under the test's data directory is the state
 * they share. Reading without a file gives an empty list, while a damaged file throws and leaves
 * the handling to the caller.
 */
#include "kits/event_kit/EventStorage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::EventKit::Event;
using ZNV::Kit::EventKit::EventPtr;
using ZNV::Kit::EventKit::EventStorage;
using ZNV::Kit::EventKit::FieldMap;
using ZNV::Kit::EventKit::FieldValue;

class EventStorageTest : public TestSupport::EngineTest {};

TEST_F(EventStorageTest, NoFileGivesAnEmptyListAndMakesNoFile) {
  EXPECT_TRUE(EventStorage().GetSavedEvents().empty());
  EXPECT_FALSE(Engine::Files::Exists(EventStorage::EventStorageFilePath()));
  EXPECT_EQ(EventStorage::EventStorageFilePath(), DataDir / "event-storage-path-4.dat");
}

TEST_F(EventStorageTest, AnEmptyListRoundTrips) {
  EventStorage().SaveEvents({});
  EXPECT_TRUE(Engine::Files::Exists(EventStorage::EventStorageFilePath()));
  EXPECT_TRUE(EventStorage().GetSavedEvents().empty());
}

TEST_F(EventStorageTest, EventsRoundTripAcrossProcessesWithTheirKinds) {
  // The fields cover the stored kinds. The big number is -(2^53 + 1), which a double cannot hold,
  // so a format that went through floating point would change it.
  const FieldMap first = {{"event_type", std::string("a")},
                          {"value", std::string("{\"k\":1}")},
                          {"local_ts_millis", std::int64_t{1703334567890}},
                          {"online", false},
                          {"nothing", std::monostate{}},
                          {"big", std::int64_t{-9007199254740993}}};
  const FieldMap second = {{"event_type", std::string("b")}, {"value", std::string("é")}, {"online", true}};

  // Writing in a child process proves that nothing held in memory helps the read.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int status = 0;
    // The child must not throw into the test runner. It reports by exit status and leaves with
    // _exit, which skips the exit handlers inherited from the parent.
    try {
      EventStorage().SaveEvents({Event::FromStoredFields(first), Event::FromStoredFields(second)});
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const std::vector<EventPtr> events = EventStorage().GetSavedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->Fields(), first);
  EXPECT_EQ(events[1]->Fields(), second);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(events[0]->Fields()[2].second));
}

TEST_F(EventStorageTest, ADamagedFileIsAnError) {
  Engine::Files::WriteAtomic(EventStorage::EventStorageFilePath(), "not a stream");
  EXPECT_THROW(EventStorage().GetSavedEvents(), std::exception);
}

}  // namespace
