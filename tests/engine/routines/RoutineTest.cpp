/*
 * Checks when a routine, a coroutine owned by a component, starts, resumes and ends. A test starts
 * a lambda coroutine on a Host, moves simulated time on with Frames, and then looks at what the
 * routine wrote into test locals or Trace. Frames advance by a sixtieth of a second, so a wait of
 * one second ends on frame 60. The later tests end routines from outside, by handle, by hiding or
 * destroying the host, or by an exception, and check that the coroutine frame is destroyed and not
 * just left waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class Host final : public Behaviour {};

// Sets a flag when destroyed, so a test can see a routine's frame (and its locals) go away.
struct Guard {
  explicit Guard(bool& destroyed) : Destroyed(destroyed) {}
  ~Guard() { Destroyed = true; }
  // A reference to a test local, so the coroutine frame that holds the guard has to be gone before
  // the test returns.
  bool& Destroyed;
};

class RoutineTest : public TestSupport::EngineTest {
 protected:
  Host& MakeHost(const std::string& name = "host") { return GameObject::Create(name).AddComponent<Host>(); }
  std::vector<std::string> Trace;
};

TEST_F(RoutineTest, FirstPassRunsInsideStartRoutine) {
  Host& host = MakeHost();
  // The closure is a named local because captures live in the closure object, not in the coroutine
  // frame: the resume in Frames(1) still reads this through it.
  auto routine = [this]() -> Routine {
    Trace.push_back("first");
    co_await NextFrame();
    Trace.push_back("second");
  };
  const RoutineHandle handle = host.StartRoutine(routine());
  EXPECT_EQ(Trace, std::vector<std::string>{"first"});
  EXPECT_TRUE(Runtime->Routines().IsRunning(handle));
  Frames(1);
  EXPECT_EQ(Trace, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(Runtime->Routines().IsRunning(handle));
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealTimeWaitsDoNot) {
  Host& host = MakeHost();
  bool scaledDone = false;
  bool realDone = false;
  // Without captures the closure may be a temporary. The flag comes in as a reference parameter,
  // which the coroutine frame keeps across the wait.
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSeconds(0.5f);
    done = true;
  }(scaledDone));
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime(0.5f);
    done = true;
  }(realDone));
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  Time::SetTimeScale(1.0f);
  // The half second of scaled time starts counting here. 29 frames give 0.483 s, still short, and
  // 31 give 0.517 s, so the test does not depend on rounding at frame 30.
  Frames(29);
  EXPECT_FALSE(scaledDone);
  Frames(2);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
  Host& host = MakeHost();
  std::uint64_t resumedAt = 0;
  host.StartRoutine([](std::uint64_t& frame) -> Routine {
    co_await WaitForSeconds(1.0f);
    frame = Time::FrameCount();
  }(resumedAt));
  Frames(59);
  EXPECT_EQ(resumedAt, 0u);
  Frames(1);
  EXPECT_EQ(resumedAt, 60u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  Host& host = MakeHost();
  auto child = [this]() -> Routine {
    Trace.push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    Trace.push_back("child end");
  };
  // Holds its own copy of child, and both closures are locals that outlive the frames awaiting in
  // them.
  auto parent = [this, child]() -> Routine {
    Trace.push_back("parent start");
    co_await child();
    Trace.push_back("parent after child");
  };
  host.StartRoutine(parent());
  EXPECT_EQ(Trace, (std::vector<std::string>{"parent start", "child start"}));
  // This frame takes the child from its first wait to its second, so nothing is traced. The next
  // one ends the child and continues the parent in the same frame.
  Frames(1);
  EXPECT_EQ(Trace.size(), 2u);
  Frames(1);
  EXPECT_EQ(Trace,
            (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  Host& host = MakeHost();
  int polls = 0;
  bool done = false;
  host.StartRoutine([](int& p, bool& d) -> Routine {
    co_await WaitUntil([&p] { return ++p >= 3; });
    d = true;
  }(polls, done));
  // StartRoutine reaches the wait without calling the predicate. Three frames then give three
  // polls, and the third returns true.
  EXPECT_EQ(polls, 0);
  Frames(2);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(polls, 3);
}

TEST_F(RoutineTest, StoppingAHandleEndsItAndFreesItsLocals) {
  Host& host = MakeHost();
  bool destroyed = false;
  bool resumed = false;
  const RoutineHandle handle = host.StartRoutine([](bool& gone, bool& r) -> Routine {
    Guard guard(gone);
    co_await WaitForSeconds(1.0f);
    r = true;
  }(destroyed, resumed));
  host.StopRoutine(handle);
  // Checked before another frame runs: stopping destroys the suspended frame at once.
  EXPECT_TRUE(destroyed);
  Frames(120);
  EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, HidingTheHostEndsItsRoutinesAndShowingDoesNotRestartThem) {
  Host& host = MakeHost();
  int ticks = 0;
  host.StartRoutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  Frames(3);
  // One tick inside StartRoutine and one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  host.GetGameObject().SetActive(false);
  Frames(3);
  host.GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(RoutineTest, HidingAParentEndsTheRoutinesOfItsChildren) {
  GameObject& parent = GameObject::Create("parent");
  Host& child = MakeHost("child");
  child.GetTransform().SetParent(&parent.GetTransform());
  bool destroyed = false;
  child.StartRoutine([](bool& gone) -> Routine {
    Guard guard(gone);
    co_await WaitForSeconds(10.0f);
  }(destroyed));
  parent.SetActive(false);
  EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, DestroyedHostEndsItsRoutinesBeforeItsMembersGo) {
  Host& host = MakeHost();
  bool destroyed = false;
  host.StartRoutine([](Host& self, bool& gone) -> Routine {
    Guard guard(gone);
    for (;;) {
      co_await NextFrame();
      (void)self.Name();  // touches the host every frame; ASan would catch a freed one
    }
  }(host, destroyed));
  Frames(2);
  Destroy(host.GetGameObject());
  Frames(1);
  EXPECT_TRUE(destroyed);
  Frames(3);
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnHostStopsAtItsNextWait) {
  Host& host = MakeHost();
  bool afterHide = false;
  bool resumedLater = false;
  host.StartRoutine([](Host& self, bool& after, bool& later) -> Routine {
    co_await NextFrame();
    self.GetGameObject().SetActive(false);
    // Still runs, since a coroutine can be destroyed only while it is suspended. The hide
    // therefore takes effect at the co_await below.
    after = true;
    co_await NextFrame();
    later = true;
  }(host, afterHide, resumedLater));
  Frames(3);
  EXPECT_TRUE(afterHide);
  EXPECT_FALSE(resumedLater);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  Host& host = MakeHost();
  int steady = 0;
  host.StartRoutine([]() -> Routine {
    // Waiting first makes the throw happen during a frame, while the other routine is also being
    // resumed, and not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }());
  host.StartRoutine([](int& s) -> Routine {
    for (;;) {
      co_await NextFrame();
      ++s;
    }
  }(steady));
  Frames(3);
  EXPECT_TRUE(Log.Contains(LogType::Error, "routine broke"));
  // The wait comes before the increment, so three frames give 3, without the extra first tick of a
  // loop that counts before it waits.
  EXPECT_EQ(steady, 3);
}

TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
  Host& host = MakeHost();
  host.GetGameObject().SetActive(false);
  bool ran = false;
  // Calling the lambda only creates the coroutine. Its body would run in StartRoutine, which
  // refuses here and returns an empty handle.
  const RoutineHandle handle = host.StartRoutine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Error, "inactive"));
}

}  // namespace
