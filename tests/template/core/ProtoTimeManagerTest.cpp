/*
 * Checks a manager that counts app time and level time in seconds, one routine step per frame, and
 * keeps the two totals in a store file. Building the manager reads the totals,
 * StartTrackingAppTime and StartTrackingLevelTime begin the counting on the host behaviour, and
 * the level calls other than resume save. The tests drive frames with a manual clock, so each
 * expected time is an exact float, built by the same repeated addition that the routine performs.
 * Others check what happens when the file is unusable or when the host or the manager goes away.
 */
#include "template/core/ProtoTimeManagerImpl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/time/Time.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::PrototypeTemplate::ProtoTimeManagerImpl;

// An empty behaviour, needed just as the host on which the manager's routines run.
class Mono final : public Engine::Behaviour {};

// Each test gets a fresh host and an empty data directory, and writes the totals file first if it
// wants earlier totals to be loaded.
class ProtoTimeManagerTest : public TestSupport::EngineTest {
 protected:
  // The manual clock's frame step, as the routine adds it.
  static constexpr float Step = static_cast<float>(1.0 / 60.0);

  // The totals are read during construction, so calling this again stands for the next run of the
  // app.
  std::unique_ptr<ProtoTimeManagerImpl> Make() { return std::make_unique<ProtoTimeManagerImpl>(&Host); }
  std::string File() { return Engine::Files::ReadAll(DataDir / "protoTimeManager_data.data"); }
  // What the routine reaches by adding `step` `frames` times to `start` in 32-bit arithmetic.
  static float Sum(float start, float step, int frames) {
    // Adding in a loop matters: each addition rounds, so multiplying the step by the number of
    // frames could give a float that differs in its last bits.
    for (int i = 0; i < frames; ++i) {
      start += step;
    }
    return start;
  }

  Mono& Host = Engine::GameObject::Create("Mono").AddComponent<Mono>();
};

TEST_F(ProtoTimeManagerTest, FirstRunStartsAtZeroAndTheFirstLevelStartWritesTheFile) {
  auto manager = Make();
  // Constructing a manager must not create the file; the first save does.
  EXPECT_FALSE(Engine::Files::Exists(DataDir / "protoTimeManager_data.data"));
  manager->StartTrackingAppTime();
  Frames(10);
  // The routine first waits one frame, so the frame it was started in does not count.
  EXPECT_EQ(manager->TotalAppTime(), Sum(0.0f, Step, 10));
  EXPECT_EQ(manager->TotalPlayedTime(), 0.0f);
  manager->StartTrackingLevelTime();
  Engine::JsonWriter expected;
  // The expected text goes through the engine's writer, so the app total is spelled the way floats
  // are written in the file, whatever its digits are.
  expected.BeginObject()
      .Member("total_app_time", manager->TotalAppTime())
      .Member("total_played_time", 0.0f)
      .EndObject();
  EXPECT_EQ(File(), expected.Text());
}

TEST_F(ProtoTimeManagerTest, AFileThatCannotBeWrittenKeepsTheTotalsCountingWithAnErrorLine) {
  // A directory in the file's place cannot be replaced, even by root.
  std::filesystem::create_directory(DataDir / "protoTimeManager_data.data");
  auto manager = Make();
  manager->StartTrackingAppTime();
  ASSERT_NO_THROW(manager->StartTrackingLevelTime());
  Frames(3);
  ASSERT_NO_THROW(manager->PauseTrackingLevelTime());
  // Both saves failed, yet all three frames were counted: a failed save must not stop the routine
  // or reset the total.
  EXPECT_EQ(manager->TotalPlayedTime(), Sum(0.0f, Step, 3));
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The play times are kept for this run only"));
  EXPECT_TRUE(std::filesystem::is_directory(DataDir / "protoTimeManager_data.data"));
}

TEST_F(ProtoTimeManagerTest, LevelTimeCountsWhileTrackedAndUsesUnscaledTime) {
  auto manager = Make();
  // With the scale at zero, scaled time would add nothing, so any counted time must come from the
  // unscaled step.
  Engine::Time::SetTimeScale(0.0f);
  manager->StartTrackingLevelTime();
  Frames(6);
  EXPECT_EQ(manager->LevelTime(), Sum(0.0f, Step, 6));
  // The played total began at zero and this is the first level, so the two are equal here; they
  // part once a new level starts.
  EXPECT_EQ(manager->TotalPlayedTime(), manager->LevelTime());
  EXPECT_EQ(manager->TotalAppTime(), 0.0f);

  manager->PauseTrackingLevelTime();
  Frames(5);
  const float paused = manager->LevelTime();
  EXPECT_EQ(paused, Sum(0.0f, Step, 6));
  manager->ResumeTrackingLevelTime();
  Frames(3);
  // Resuming continues from the paused value, and the five frames in between add nothing. Starting
  // again, as below, sets the level time back to zero.
  EXPECT_EQ(manager->LevelTime(), Sum(paused, Step, 3));

  manager->StartTrackingLevelTime();
  EXPECT_EQ(manager->LevelTime(), 0.0f);
}

TEST_F(ProtoTimeManagerTest, OnlyStartStopAndPauseSave) {
  auto manager = Make();
  manager->StartTrackingAppTime();
  manager->StartTrackingLevelTime();
  manager->PauseTrackingLevelTime();
  manager->ResumeTrackingLevelTime();
  manager->StopTrackingLevelTime();
  manager->StartTrackingLevelTime();
  // The four lines come from start, pause, stop and the second start. Starting app tracking and
  // resuming add none, so time counted after them is not on disk until a later save.
  EXPECT_EQ(Log.Lines(Engine::LogType::Plain).size(), 4u);
  for (const std::string& line : Log.Lines(Engine::LogType::Plain)) {
    EXPECT_NE(line.find("File saved at "), std::string::npos) << line;
  }
}

TEST_F(ProtoTimeManagerTest, StopWithoutStartSavesAndKeepsLevelTimeAtZero) {
  auto manager = Make();
  manager->StopTrackingLevelTime();
  EXPECT_EQ(manager->LevelTime(), 0.0f);
  // Nothing was counted, but both keys are written as floating zeros, so the file is complete from
  // its first save.
  EXPECT_EQ(File(), "{\"total_app_time\":0.0,\"total_played_time\":0.0}");
}

TEST_F(ProtoTimeManagerTest, TotalsCarryOverToTheNextRunButUnsavedTimeIsLost) {
  float savedApp = 0.0f;
  float savedPlayed = 0.0f;
  {
    auto first = Make();
    first->StartTrackingAppTime();
    first->StartTrackingLevelTime();
    Frames(30);
    first->StopTrackingLevelTime();
    savedApp = first->TotalAppTime();
    savedPlayed = first->TotalPlayedTime();
    // These frames still raise the first manager's app total, but its destruction does not save,
    // so the second starts from the values noted above.
    Frames(30);  // never saved
  }
  auto second = Make();
  EXPECT_EQ(second->TotalAppTime(), savedApp);
  EXPECT_EQ(second->TotalPlayedTime(), savedPlayed);
  EXPECT_EQ(second->LevelTime(), 0.0f);
}

TEST_F(ProtoTimeManagerTest, LargeTotalsRoundEachFrameIn32BitArithmetic) {
  // 131072 s (about 36 h): a float there is a multiple of 1/64 s, so each 1/60 s step adds 1/64 s.
  Engine::Files::WriteAtomic(DataDir / "protoTimeManager_data.data",
                             "{\"total_app_time\":131072.0,\"total_played_time\":7}");
  auto manager = Make();
  // The total is a bare integer in the file and must still be read as a float.
  EXPECT_EQ(manager->TotalPlayedTime(), 7.0f);
  manager->StartTrackingAppTime();
  Frames(60);
  // Sixty frames give 131072.9375, not 131073: the rounding loss is part of the expected result,
  // and counting in double would fail here.
  EXPECT_EQ(manager->TotalAppTime(), 131072.0f + 60.0f / 64.0f);
}

TEST_F(ProtoTimeManagerTest, RefusesANullHost) {
  EXPECT_THROW(ProtoTimeManagerImpl(nullptr), ZNV::Kit::BaseKit::Utils::PreconditionException);
}

TEST_F(ProtoTimeManagerTest, AStoredTotalThatIsNoFloatCountsAsZeroAndTheOtherIsKept) {
  // One total is text and the other is a number beyond the float range of about 3.4e38. Each fails
  // by itself, hence the two error lines.
  Engine::Files::WriteAtomic(DataDir / "protoTimeManager_data.data",
                             "{\"total_app_time\":\"long\",\"total_played_time\":1e39}");
  std::unique_ptr<ProtoTimeManagerImpl> manager;
  ASSERT_NO_THROW(manager = Make());
  EXPECT_EQ(manager->TotalAppTime(), 0.0f);
  EXPECT_EQ(manager->TotalPlayedTime(), 0.0f);
  EXPECT_EQ(Log.Lines(Engine::LogType::Error).size(), 2u);
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error,
                                    "Key \"total_app_time\" holds \"long\": Cannot read a string value as a "
                                    "float; it counts as 0"));

  Engine::Files::WriteAtomic(DataDir / "protoTimeManager_data.data",
                             "{\"total_app_time\":\"long\",\"total_played_time\":12.5}");
  // The unreadable app total must not cost the player the valid one beside it.
  EXPECT_EQ(Make()->TotalPlayedTime(), 12.5f);
}

TEST_F(ProtoTimeManagerTest, CountingEndsWithItsHost) {
  auto manager = Make();
  manager->StartTrackingAppTime();
  Frames(2);
  const float before = manager->TotalAppTime();
  Engine::Destroy(Host.GetGameObject());
  Frames(5);
  // Of the five frames after the destroy call, one still counts, because the routine gets one more
  // step before it ends with its host.
  EXPECT_EQ(manager->TotalAppTime(), before + Step);
}

TEST_F(ProtoTimeManagerTest, CountingEndsWithTheManager) {
  auto manager = Make();
  manager->StartTrackingAppTime();
  Frames(2);
  manager.reset();
  Frames(2);
  // Destroying the manager has to take its routine out of the scheduler, since the host lives on
  // and would otherwise keep running a routine whose manager is gone.
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
  EXPECT_TRUE(Host.IsActiveAndEnabled());
}

}  // namespace
