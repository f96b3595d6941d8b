// SIGINT and SIGTERM, while a StopSignals lives, ask the run to end instead of killing the process: the
// handler only notes the signal, and the frame loop, which looks between frames, quits the normal way
// (OnApplicationQuit, then the runner's own ending). A second signal ends the process at once, for a run
// that does not get to its next frame.
#pragma once

#include <csignal>

namespace Engine {

class StopSignals {
 public:
  // Installs the handlers; no signal is noted yet.
  StopSignals();
  // Puts back the handlers found at construction.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal noted since construction, or 0.
  static int Received();
  // The status a shell reports for a process the signal ended: 128 + the signal; 0 when none came.
  static int ExitStatus();

 private:
  struct sigaction _previousInterrupt {};
  struct sigaction _previousTerminate {};
};

}  // namespace Engine
