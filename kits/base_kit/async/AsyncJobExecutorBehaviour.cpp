#include "kits/base_kit/async/AsyncJobExecutorBehaviour.h"

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::BaseKit::Async {

using Utils::Precondition;

void AsyncJobExecutorBehaviour::Execute(const std::shared_ptr<AsyncJob>& asyncJob) {
  Precondition::CheckNotNull(asyncJob);
  if (_asyncJobLinker.contains(asyncJob.get())) {
    return;
  }
  // The job is known before its first task starts, so a task that ends at once cannot start it again.
  _asyncJobLinker.emplace(asyncJob.get(), LinkedJob{asyncJob, {}});
  for (const AsyncTask& task : asyncJob->GetTasks()) {
    const auto linked = _asyncJobLinker.find(asyncJob.get());
    if (linked == _asyncJobLinker.end()) {
      return;  // cancelled by one of its own tasks
    }
    auto entry =
        std::make_shared<RunningJob>(task, [job = asyncJob](bool success) { job->NotifyCallback(success); });
    _startedCoroutine[entry.get()] = Engine::RoutineHandle{};
    linked->second.Entries.push_back(entry);
    const Engine::RoutineHandle handle = StartRoutine(Run(this, entry));
    const auto started = _startedCoroutine.find(entry.get());
    if (started != _startedCoroutine.end()) {
      started->second = handle;
    }
  }
}

Engine::Routine AsyncJobExecutorBehaviour::Run(AsyncJobExecutorBehaviour* self,
                                               std::shared_ptr<RunningJob> entry) {
  Engine::Routine task = entry->Task()();
  co_await task;
  if (task.Faulted()) {
    // A failed task gives no answer; its entry stays recorded as running so a cancel answers for it.
    co_return;
  }
  self->_startedCoroutine.erase(entry.get());
  entry->Callback()(true);
}

void AsyncJobExecutorBehaviour::Cancel(const std::shared_ptr<AsyncJob>& asyncJob) {
  Precondition::CheckNotNull(asyncJob);
  const auto linked = _asyncJobLinker.find(asyncJob.get());
  if (linked == _asyncJobLinker.end()) {
    return;
  }
  const LinkedJob job = linked->second;
  for (const std::shared_ptr<RunningJob>& entry : job.Entries) {
    const auto started = _startedCoroutine.find(entry.get());
    if (started == _startedCoroutine.end()) {
      continue;
    }
    StopRoutine(started->second);
    _startedCoroutine.erase(started);
    job.Job->NotifyCallback(false);
  }
  _asyncJobLinker.erase(asyncJob.get());
}

}  // namespace ZNV::Kit::BaseKit::Async
