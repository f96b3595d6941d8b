// A scene component that runs the tasks of async jobs side by side as routines on itself.
//
// A job object serves one run: once executed it stays known (executing it again does nothing) until it is
// cancelled. Destroying or hiding the component ends the runners without any answer.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "kits/base_kit/async/AsyncJobExecutor.h"

namespace ZNV::Kit::BaseKit::Async {

class AsyncJobExecutorBehaviour : public Engine::Behaviour, public AsyncJobExecutor {
 public:
  // One task of one run of a job, compared by identity.
  class RunningJob {
   public:
    RunningJob(AsyncTask task, AsyncJobCallback callback)
        : _task(std::move(task)), _callback(std::move(callback)) {}
    const AsyncTask& Task() const { return _task; }
    const AsyncJobCallback& Callback() const { return _callback; }

   private:
    AsyncTask _task;
    AsyncJobCallback _callback;
  };

  void Execute(const std::shared_ptr<AsyncJob>& asyncJob) override;
  void Cancel(const std::shared_ptr<AsyncJob>& asyncJob) override;

 private:
  struct LinkedJob {
    std::shared_ptr<AsyncJob> Job;
    std::vector<std::shared_ptr<RunningJob>> Entries;
  };

  static Engine::Routine Run(AsyncJobExecutorBehaviour* self, std::shared_ptr<RunningJob> entry);

  std::map<const RunningJob*, Engine::RoutineHandle> _startedCoroutine;
  std::map<const AsyncJob*, LinkedJob> _asyncJobLinker;
};

}  // namespace ZNV::Kit::BaseKit::Async
