// Runs async jobs and cancels them.
#pragma once

#include <memory>

#include "kits/base_kit/async/AsyncJob.h"

namespace ZNV::Kit::BaseKit::Async {

class AsyncJobExecutor {
 public:
  virtual ~AsyncJobExecutor() = default;
  virtual void Execute(const std::shared_ptr<AsyncJob>& asyncJob) = 0;
  virtual void Cancel(const std::shared_ptr<AsyncJob>& asyncJob) = 0;
};

}  // namespace ZNV::Kit::BaseKit::Async
