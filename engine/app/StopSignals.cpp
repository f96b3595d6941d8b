#include "engine/app/StopSignals.h"

namespace Engine {

namespace {

// The one thing a handler may touch. It has to be process-wide: a signal handler reaches nothing else.
volatile std::sig_atomic_t received = 0;

void Note(int signal) {
  received = signal;
}

void Install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // The handler runs once: the next signal takes the default action and ends the process at once.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  Install(SIGINT, _previousInterrupt);
  Install(SIGTERM, _previousTerminate);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &_previousInterrupt, nullptr);
  sigaction(SIGTERM, &_previousTerminate, nullptr);
}

int StopSignals::Received() {
  return received;
}

int StopSignals::ExitStatus() {
  const int signal = received;
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace Engine
