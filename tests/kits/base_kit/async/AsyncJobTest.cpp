/*
 * Checks how an AsyncJob gathers the ends of several routines into a single true or false answer,
 * and how the executor behaviour starts, cancels and forgets jobs. Tasks are small coroutines that
 * wait a set number of frames and count their starts and ends; every callback run is appended to a
 * list, so a second answer would be seen as well as a wrong one. Time moves only when a test steps
 * frames, which makes it possible to tell an answer given inside Execute or Cancel from one given
 * later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kits/base_kit/async/AsyncJob.h"
#include "kits/base_kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/EngineTest.h"

using ZNV::Kit::BaseKit::Async::AsyncJob;
using ZNV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour;
using ZNV::Kit::BaseKit::Async::AsyncTask;
using ZNV::Kit::BaseKit::Utils::PreconditionException;

namespace {

// A task that ends after `frames` frames and counts how often it was started and finished.
struct Counted {
  int Started = 0;
  int Finished = 0;
};

// The counter comes as a pointer, which the coroutine keeps across its waits, so the Counted
// object must outlive the routine. With frames = 0 the body runs through without suspending.
Engine::Routine WaitFrames(int frames, Counted* counted) {
  ++counted->Started;
  for (int i = 0; i < frames; ++i) {
    co_await Engine::NextFrame();
  }
  ++counted->Finished;
}

// The wait puts the throw into a later frame, so it happens while the scheduler resumes the
// routine and not inside Execute.
Engine::Routine FailAfterAFrame() {
  co_await Engine::NextFrame();
  throw std::runtime_error("task failed");
}

class AsyncJobTest : public TestSupport::EngineTest {
 protected:
  AsyncJobTest() : Executor(Engine::GameObject::Create("Jobs").AddComponent<AsyncJobExecutorBehaviour>()) {}

  AsyncTask Task(int frames, Counted& counted) {
    // The lambda is not a coroutine itself: it passes its captures as arguments to WaitFrames,
    // whose own frame holds copies. The routine therefore does not depend on the lambda staying
    // alive.
    return [frames, c = &counted] { return WaitFrames(frames, c); };
  }
  std::shared_ptr<AsyncJob> Job(std::vector<AsyncTask> tasks) {
    return std::make_shared<AsyncJob>(std::move(tasks), [this](bool success) { Answers.push_back(success); });
  }

  AsyncJobExecutorBehaviour& Executor;
  std::vector<bool> Answers;
};

TEST_F(AsyncJobTest, CompletesOnceAfterTheLastTaskWithTrue) {
  Counted a, b, c;
  auto job = Job({Task(1, a), Task(4, b), Task(2, c)});
  Executor.Execute(job);
  // The slowest task needs four frames. After three the other two have ended, which is not enough
  // for an answer; the fourth frame brings it.
  Frames(3);
  EXPECT_TRUE(Answers.empty());
  EXPECT_EQ(b.Finished, 0);
  Frames(1);
  EXPECT_EQ(Answers, std::vector<bool>{true});
  Frames(5);
  EXPECT_EQ(Answers, std::vector<bool>{true});
}

TEST_F(AsyncJobTest, CancelWithOneTaskDoneAnswersFalseDuringTheCancel) {
  Counted a, b;
  auto job = Job({Task(1, a), Task(10, b)});
  Executor.Execute(job);
  Frames(2);
  ASSERT_EQ(a.Finished, 1);
  EXPECT_TRUE(Answers.empty());
  // No frame is stepped between the cancel and the check, so the false must come from within
  // Cancel itself.
  Executor.Cancel(job);
  EXPECT_EQ(Answers, std::vector<bool>{false});
  // Twelve frames would have been enough for the ten-frame task, so its zero count shows that it
  // was stopped.
  Frames(12);
  EXPECT_EQ(b.Finished, 0);
  EXPECT_EQ(Answers, std::vector<bool>{false});
}

TEST_F(AsyncJobTest, CancelAfterCompletionCallsNothingAndForgetsTheJob) {
  Counted a;
  auto job = Job({Task(1, a)});
  Executor.Execute(job);
  Frames(2);
  ASSERT_EQ(Answers, std::vector<bool>{true});
  Executor.Cancel(job);
  EXPECT_EQ(Answers, std::vector<bool>{true});
  // Forgotten: the same job object runs its task again, but its answer count is spent.
  Executor.Execute(job);
  Frames(2);
  EXPECT_EQ(a.Started, 2);
  EXPECT_EQ(Answers, std::vector<bool>{true});
}

TEST_F(AsyncJobTest, ExecutingTheSameJobTwiceRunsItsTasksOnce) {
  Counted a;
  auto job = Job({Task(2, a)});
  Executor.Execute(job);
  // The job is still running at this point, so the second call must not start its task again.
  Executor.Execute(job);
  Frames(5);
  EXPECT_EQ(a.Started, 1);
  EXPECT_EQ(Answers, std::vector<bool>{true});
}

TEST_F(AsyncJobTest, ATaskWithoutWaitAnswersAtOnce) {
  Counted a;
  auto job = Job({Task(0, a)});
  // The task has nothing to wait for, so it starts, ends and answers within this call.
  Executor.Execute(job);
  EXPECT_EQ(Answers, std::vector<bool>{true});
}

TEST_F(AsyncJobTest, AFailingTaskNeverAnswersUntilCancelled) {
  Counted a;
  auto job = Job({Task(1, a), [] { return FailAfterAFrame(); }});
  Executor.Execute(job);
  // The first task ends normally, but the one that threw is not counted as done. The job stays
  // open with its error in the log, and a later Cancel can still close it with false.
  Frames(5);
  EXPECT_TRUE(Answers.empty());
  EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "task failed"));
  Executor.Cancel(job);
  EXPECT_EQ(Answers, std::vector<bool>{false});
}

TEST_F(AsyncJobTest, DestroyingTheExecutorEndsTheTasksWithoutAnswer) {
  Counted a;
  auto job = Job({Task(5, a)});
  Executor.Execute(job);
  Frames(1);
  // Unlike Cancel, destroying the object that carries the executor stops the routines without
  // telling the callback.
  Engine::Destroy(Executor.GetGameObject());
  Frames(10);
  EXPECT_EQ(a.Finished, 0);
  EXPECT_TRUE(Answers.empty());
}

TEST(AsyncJobConstructionTest, RefusesAnEmptyTaskListAndANullCallback) {
  // Caught by hand and not with EXPECT_THROW, because the message is part of what is checked.
  try {
    AsyncJob job(std::vector<AsyncTask>{}, [](bool) {});
    FAIL() << "an empty task list was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "AsyncJob : Must be at least one Task");
  }
  try {
    // Uses the constructor for a single task. The task is empty too, but the exception is the one
    // for the null callback.
    AsyncJob job(AsyncTask{}, nullptr);
    FAIL() << "a null callback was accepted";
  } catch (const PreconditionException& e) {
    EXPECT_STREQ(e.what(), "Object is null");
  }
}

TEST(AsyncJobConstructionTest, NotifyCallbackCallsOnlyOnTheCompletingAnswer) {
  std::vector<bool> answers;
  AsyncJob job({AsyncTask{}, AsyncTask{}}, [&](bool success) { answers.push_back(success); });
  // One of two tasks has reported, so nothing is called yet. The second report passes its false
  // on, and the third finds the answer already given.
  job.NotifyCallback(true);
  EXPECT_TRUE(answers.empty());
  job.NotifyCallback(false);
  EXPECT_EQ(answers, std::vector<bool>{false});
  job.NotifyCallback(true);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
