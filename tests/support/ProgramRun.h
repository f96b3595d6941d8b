#pragma once

#include <string>

namespace TestSupport {

// What a program run through the shell printed (standard error merged into standard output) and its exit
// status; -1 when it could not be started or did not exit normally.
struct ProgramRun {
  int Status = -1;
  std::string Output;
};

// Runs `command` through the shell and waits for it to end.
ProgramRun RunProgram(const std::string& command);

}  // namespace TestSupport
