// The running engine: time, random, objects, routines and modules, and one frame in the fixed order of
// FramePhase, the modules of a phase in the order of their slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

class World;
class RoutineScheduler;

struct RuntimeOptions {
  // Manual clock: every frame advances exactly FrameStep seconds. Otherwise the steady clock.
  bool ManualClock = true;
  double FrameStep = 1.0 / 60.0;
  std::uint64_t Seed = 1;
  // Manual clock: the steps of the first frames, one each (a replay's recorded steps); FrameStep after.
  std::vector<double> FrameSteps = {};
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running engine; throws std::logic_error when there is none.
  static Runtime& Current();
  static bool Exists();

  // One frame in the loop's order.
  void Tick();
  // `frames` frames.
  void Run(std::uint64_t frames);
  // Sends OnApplicationQuit to the active behaviours.
  void Quit();
  // Between frames of a headless run: lets the modules hold the manual clock back while work that runs in
  // real time is in flight, so that game time never runs ahead of it.
  void WaitForRealTime();

  // What a frame runs, in order, one line each: "Phase" for the world's own work in a phase, and
  // "Phase: Slot" for a module's.
  std::vector<std::string> FrameOrder() const;

  TimeState& Time() { return _time; }
  // This frame's unscaled step exactly as the clock gave it (what a recording keeps).
  double FrameSeconds() const { return _time.FrameSeconds; }
  // The step the manual clock will give the next frame; FrameStep on the steady clock.
  double NextFrameStep() const;
  Engine::Random& Random() { return _random; }
  World& GetWorld() { return *_world; }
  RoutineScheduler& Routines() { return *_routines; }
  Clock& GetClock() { return *_clock; }

  // The module of type T, made on first use with T(Runtime&), T(RunModules&) or T(). Two modules in one
  // slot are refused (std::logic_error). A module made during a phase runs from the next phase on.
  template <typename T>
  T& Module();
  template <typename T>
  T* FindModule() const;

 private:
  void RunPhase(FramePhase phase);

  // First, so that the run's modules outlive everything else of the run.
  RunModules _modules;
  RuntimeOptions _options;
  // The run's time, random generator and world live among its modules, where the engine reaches them.
  TimeState& _time;
  FixedStepCounter _fixedSteps;
  Engine::Random& _random;
  std::unique_ptr<Clock> _clock;
  std::unique_ptr<RoutineScheduler> _routines;
  World* _world = nullptr;
  std::vector<RuntimeModule*> _running;
};

template <typename T>
T& Runtime::Module() {
  if constexpr (std::is_constructible_v<T, Runtime&>) {
    if (T* existing = FindModule<T>()) {
      return *existing;
    }
    return _modules.Emplace<T>(*this);
  } else {
    return _modules.Get<T>();
  }
}

template <typename T>
T* Runtime::FindModule() const {
  return _modules.Find<T>();
}

// The run's random generator.
inline Engine::Random& GlobalRandom() {
  return Runtime::Current().Random();
}

}  // namespace Engine
