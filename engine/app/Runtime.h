// The running engine: time, random, objects, routines and modules, and the frame loop in its order:
// input; Start; fixed steps (FixedUpdate, physics, contacts); Update; routines; LateUpdate; tweens;
// animation and particles; HTTP; rendering; end-of-frame destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/app/RuntimeModule.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace Engine {

class World;
class RoutineScheduler;

struct RuntimeOptions {
  // Manual clock: every frame advances exactly FrameStep seconds. Otherwise the steady clock.
  bool ManualClock = true;
  double FrameStep = 1.0 / 60.0;
  std::uint64_t Seed = 1;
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

  TimeState& Time() { return _time; }
  Engine::Random& Random() { return _random; }
  World& GetWorld() { return *_world; }
  RoutineScheduler& Routines() { return *_routines; }
  Clock& GetClock() { return *_clock; }

  // The module of type T, made on first use with T(Runtime&).
  template <typename T>
  T& Module();
  template <typename T>
  T* FindModule() const;

 private:
  RuntimeOptions _options;
  TimeState _time;
  Engine::Random _random;
  std::unique_ptr<Clock> _clock;
  double _lastNow = 0.0;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<World> _world;
  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeModule>>> _modules;
};

template <typename T>
T& Runtime::Module() {
  if (T* existing = FindModule<T>()) {
    return *existing;
  }
  auto module = std::make_unique<T>(*this);
  T& ref = *module;
  _modules.emplace_back(std::type_index(typeid(T)), std::move(module));
  return ref;
}

template <typename T>
T* Runtime::FindModule() const {
  for (const auto& [type, module] : _modules) {
    if (type == std::type_index(typeid(T))) {
      return static_cast<T*>(module.get());
    }
  }
  return nullptr;
}

// The run's random generator.
inline Engine::Random& GlobalRandom() {
  return Runtime::Current().Random();
}

}  // namespace Engine
