// A group of tasks that answers one completion callback once every task has answered.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routines/Routine.h"

namespace ZNV::Kit::BaseKit::Async {

// A task makes the routine to run; a fresh routine is made each time the job is executed.
using AsyncTask = std::function<Engine::Routine()>;
using AsyncJobCallback = std::function<void(bool success)>;

class AsyncJob {
 public:
  // task or tasks: the routines the job runs; callback: called once with whether they all succeeded.
  // A job of one task; the task itself is not checked.
  AsyncJob(AsyncTask task, AsyncJobCallback callback);
  // Throws PreconditionException ("Object is null") for a null callback and std::invalid_argument
  // ("AsyncJob : Must be at least one Task") for an empty task list.
  AsyncJob(std::vector<AsyncTask> tasks, AsyncJobCallback callback);

  const std::vector<AsyncTask>& GetTasks() const { return _tasks; }

  // Counts one answer; the answer that completes the count calls the callback with its value.
  void NotifyCallback(bool success);

 private:
  std::vector<AsyncTask> _tasks;
  AsyncJobCallback _callback;
  std::int32_t _answerReceived = 0;
};

}  // namespace ZNV::Kit::BaseKit::Async
