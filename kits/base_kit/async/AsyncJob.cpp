/*
 * Holds a job's tasks and counts their answers. Running the tasks is left to the caller, which
 * reports each outcome through NotifyCallback.
 */
#include "kits/base_kit/async/AsyncJob.h"

#include <stdexcept>

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::BaseKit::Async {

using Utils::Precondition;

namespace {
std::vector<AsyncTask> OneTask(AsyncTask task) {
  std::vector<AsyncTask> tasks;
  // Moves the task in; a braced initializer list would copy it.
  tasks.push_back(std::move(task));
  return tasks;
}
}  // namespace

AsyncJob::AsyncJob(AsyncTask task, AsyncJobCallback callback)
    : AsyncJob(OneTask(std::move(task)), std::move(callback)) {}

AsyncJob::AsyncJob(std::vector<AsyncTask> tasks, AsyncJobCallback callback) {
  Precondition::CheckNotNull(callback);
  if (tasks.empty()) {
    throw std::invalid_argument("AsyncJob : Must be at least one Task");
  }
  _tasks = std::move(tasks);
  _callback = std::move(callback);
}

void AsyncJob::NotifyCallback(bool success) {
  ++_answerReceived;
  // Equality, not "at least", keeps the callback to one call: with 3 tasks the third answer fires
  // it and a fourth does nothing.
  if (_answerReceived == static_cast<std::int32_t>(_tasks.size())) {
    _callback(success);
  }
}

}  // namespace ZNV::Kit::BaseKit::Async
