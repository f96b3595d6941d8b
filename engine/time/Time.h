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
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static std::uint64_t FrameCount();

 private:
  static TimeState& State();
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
