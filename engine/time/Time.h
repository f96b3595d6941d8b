// Frame time (scaled and unscaled), game time, real time, the time scale, the fixed step and the
// target frame rate of the running engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

struct TimeState {
  double Time = 0.0;          // scaled game time since start
  double UnscaledTime = 0.0;  // unscaled game time since start
  double RealTime = 0.0;      // real time since start (the manual clock's in headless runs)
  double FixedTime = 0.0;     // game time of the last fixed step
  float DeltaTime = 0.0f;
  float UnscaledDeltaTime = 0.0f;
  float TimeScale = 1.0f;
  float FixedDeltaTime = 0.02f;
  float MaximumDeltaTime = 1.0f / 3.0f;
  int TargetFrameRate = -1;
  std::uint64_t FrameCount = 0;
  bool InFixedStep = false;
  // This frame's unscaled step exactly as the clock gave it (what a recording keeps).
  double FrameSeconds = 0.0;
};

class Time {
 public:
  // Scaled seconds of this frame (the fixed step inside FixedUpdate).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Scaled game time since start.
  static float GameTime();
  static double GameTimeAsDouble();
  static float UnscaledTime();
  static float RealtimeSinceStartup();
  static double RealtimeAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static std::uint64_t FrameCount();

 private:
  static TimeState& State();
};

// The duration a float step was written as: 1/n when it is the float nearest 1/n (1/60, 1/144), else the
// shortest decimal that reads back as it (0.02).
double IntendedSeconds(float seconds);

// Counts fixed steps against game time in the duration the float step stands for, from the last change
// of the step on, so whole multiples of it stay whole however long the run goes: the float 1/60 is a
// little over 1/60 s and, added up, would fall a step behind 1/60 s frames within the first second.
class FixedStepCounter {
 public:
  // Whether another fixed step fits in the game time so far; if it does, takes it and moves FixedTime to it.
  bool Take(TimeState& time);

 private:
  float _step = 0.0f;     // the step being counted, as set
  double _seconds = 0.0;  // the duration it stands for
  double _base = 0.0;     // FixedTime when the step was set
  std::uint64_t _taken = 0;
};

// The source of real time: a manual clock advanced by set steps, or the steady clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  virtual double Now() = 0;
  // Called at the start of each frame; returns the seconds since the start of the last one (since the
  // clock was made, for the first frame).
  virtual double BeginFrame() = 0;
  virtual bool IsManual() const { return false; }
};

// Advances by `steps` in turn, one a frame, then by `step` every frame: a replay passes the steps it
// recorded, so its frames see exactly the time the recorded run saw.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double step = 1.0 / 60.0, std::vector<double> steps = {})
      : _step(step), _steps(std::move(steps)) {}
  double Now() override { return _now; }
  double BeginFrame() override;
  bool IsManual() const override { return true; }
  void Advance(double seconds) { _now += seconds; }
  // The step of the coming frame.
  double NextStep() const { return _next < _steps.size() ? _steps[_next] : _step; }

 private:
  double _step;
  std::vector<double> _steps;
  std::size_t _next = 0;
  double _now = 0.0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() override;
  double BeginFrame() override;

 private:
  std::int64_t _start;
  double _last = 0.0;
};

}  // namespace Engine
