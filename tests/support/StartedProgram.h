// A program started without a shell, its standard output and error read through one pipe as it runs: for
// tests that act on the program while it runs (a signal once it has printed a line).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace TestSupport {

class StartedProgram {
 public:
  // argv[0] is the program's path. Started() is false when it could not be.
  explicit StartedProgram(const std::vector<std::string>& argv);
  // Ends a program still running (SIGKILL) and waits for it.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return _pid > 0; }
  // Reads until the output holds `text`; false when the program's output ended first.
  bool WaitFor(std::string_view text);
  void Signal(int signal) const;
  // Reads the rest of the output and waits for the end: the status it exited with, or -1 when a signal
  // ended it.
  ProgramRun Finish();

 private:
  bool ReadSome();

  pid_t _pid = -1;
  int _output = -1;
  std::string _text;
};

}  // namespace TestSupport
