/*
 * Runs a shell command through a pipe, collecting its output and exit status.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace TestSupport {

ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  // Reading to the end before pclose keeps the command from blocking on a full pipe.
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    run.Output += buffer;
  }
  const int status = ::pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace TestSupport
