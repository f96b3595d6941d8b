/*
 * Answers time queries from the current run's TimeState, counts fixed steps against game time, and
 * supplies frame durations from a steady or a manual clock. The setters clamp the fixed step and
 * the time scale, while the step counter writes only FixedTime.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/run/RunModules.h"

namespace Engine {

TimeState& Time::State() {
  return RunModules::Current().Get<TimeState>();
}

float Time::DeltaTime() {
  const TimeState& s = State();
  return s.InFixedStep ? s.FixedDeltaTime : s.DeltaTime;
}
float Time::UnscaledDeltaTime() {
  return State().UnscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return State().FixedDeltaTime;
}
// The floor keeps the step above zero: with a zero step, FixedStepCounter::Take would return true
// without moving FixedTime forward.
void Time::SetFixedDeltaTime(float seconds) {
  State().FixedDeltaTime = std::max(seconds, 0.0001f);
}
// Floats near 100000 s lie 1/128 s apart, so long runs need GameTimeAsDouble for fine differences.
float Time::GameTime() {
  return static_cast<float>(State().Time);
}
double Time::GameTimeAsDouble() {
  return State().Time;
}
float Time::UnscaledTime() {
  return static_cast<float>(State().UnscaledTime);
}
float Time::RealtimeSinceStartup() {
  return static_cast<float>(State().RealTime);
}
double Time::RealtimeAsDouble() {
  return State().RealTime;
}
float Time::TimeScale() {
  return State().TimeScale;
}
void Time::SetTimeScale(float scale) {
  State().TimeScale = std::max(scale, 0.0f);
}
int Time::TargetFrameRate() {
  return State().TargetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  State().TargetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
  return State().FrameCount;
}

double IntendedSeconds(float seconds) {
  const double wide = seconds;
  // The bounds keep n at 1 or more, so 1.0 / n never divides by zero.
  if (wide > 0.0 && wide <= 1.0) {
    const double n = std::round(1.0 / wide);
    if (static_cast<float>(1.0 / n) == seconds) {
      return 1.0 / n;
    }
  }
  // Reached by steps such as 0.03f: n is 33, 1/33 is another float, so the text "0.03" is parsed
  // as a double.
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, seconds);
  double intended = wide;
  std::from_chars(text, written.ptr, intended);
  return intended;
}

// Takes at most one step a call: with a 0.02 step and Time at 0.05, calls reach 0.02 and 0.04,
// then refuse 0.06.
bool FixedStepCounter::Take(TimeState& time) {
  if (time.FixedDeltaTime != _step) {
    _step = time.FixedDeltaTime;
    _seconds = IntendedSeconds(_step);
    // Counting restarts from the last step taken, so a changed step leaves FixedTime continuous.
    _base = time.FixedTime;
    _taken = 0;
  }
  const double next = _base + static_cast<double>(_taken + 1) * _seconds;
  // A sliver of a step of slack: frame steps add up in doubles and land a rounding error either side of a
  // whole multiple of the step.
  if (next > time.Time + _seconds * 1e-4) {
    return false;
  }
  ++_taken;
  time.FixedTime = next;
  return true;
}

SteadyClock::SteadyClock()
    : _start(std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

double SteadyClock::Now() {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  // Subtracting as integers first keeps the nanoseconds that a large epoch count would lose as a
  // double.
  return static_cast<double>(now - _start) * 1e-9;
}

double SteadyClock::BeginFrame() {
  const double now = Now();
  const double elapsed = now - _last;
  _last = now;
  return elapsed;
}

double ManualClock::BeginFrame() {
  // Read before _next moves, or the first recorded step would be skipped.
  const double step = NextStep();
  if (_next < _steps.size()) {
    ++_next;
  }
  _now += step;
  return step;
}

}  // namespace Engine
