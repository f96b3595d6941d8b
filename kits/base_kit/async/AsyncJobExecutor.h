// Runs async jobs and cancels them.
#pragma once

#include <memory>

#include "kits/base_kit/async/AsyncJob.h"

namespace ZNV::Kit::BaseKit::Async {

class AsyncJobExecutor {
 public:
  virtual ~AsyncJobExecutor() = default;
  // Starts every task of the job (a job already running is not started again); the job's callback hears
  // the outcome.
  virtual void Execute(const std::shared_ptr<AsyncJob>& asyncJob) = 0;
  // Stops the job's tasks still running, each counting as a failed answer.
  virtual void Cancel(const std::shared_ptr<AsyncJob>& asyncJob) = 0;
};

}  // namespace ZNV::Kit::BaseKit::Async
