#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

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
void Time::SetFixedDeltaTime(float seconds) {
  State().FixedDeltaTime = std::max(seconds, 0.0001f);
}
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

SteadyClock::SteadyClock()
    : _start(std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

double SteadyClock::Now() {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  return static_cast<double>(now - _start) * 1e-9;
}

double SteadyClock::BeginFrame() {
  const double now = Now();
  const double elapsed = now - _last;
  _last = now;
  return elapsed;
}

double ManualClock::BeginFrame() {
  const double step = NextStep();
  if (_next < _steps.size()) {
    ++_next;
  }
  _now += step;
  return step;
}

}  // namespace Engine
