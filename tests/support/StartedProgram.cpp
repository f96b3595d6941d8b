/*
 * Spawns a program with both output streams on one pipe, and gathers what it prints into a growing
 * text that waiting and finishing both read from. The parent keeps the read end, and a positive
 * process id marks a child not yet waited for.
 */
#include "tests/support/StartedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace TestSupport {

StartedProgram::StartedProgram(const std::vector<std::string>& argv) {
  int ends[2];
  if (argv.empty() || ::pipe2(ends, O_CLOEXEC) != 0) {
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates on 1 and 2 lose the close-on-exec flag, so the child keeps just these two.
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    _pid = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // The write end had to be closed first: while the parent held it, reading would never meet the
  // end of the output.
  _output = ends[0];
}

StartedProgram::~StartedProgram() {
  if (_pid > 0) {
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
  }
  if (_output >= 0) {
    ::close(_output);
  }
}

bool StartedProgram::ReadSome() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(_output, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    _text.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
}

bool StartedProgram::WaitFor(std::string_view text) {
  // The search covers everything read so far, so text that arrived earlier or split over two reads
  // is found.
  while (_text.find(text) == std::string::npos) {
    if (!ReadSome()) {
      return false;
    }
  }
  return true;
}

void StartedProgram::Signal(int signal) const {
  if (_pid > 0) {
    ::kill(_pid, signal);
  }
}

ProgramRun StartedProgram::Finish() {
  ProgramRun run;
  if (_pid <= 0) {
    return run;
  }
  // Draining before waiting keeps a child from blocking forever on a full pipe.
  while (ReadSome()) {
  }
  int status = 0;
  if (::waitpid(_pid, &status, 0) == _pid) {
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Once waited for, the id may be reused, so the destructor must not signal it.
  _pid = -1;
  run.Output = _text;
  return run;
}

}  // namespace TestSupport
