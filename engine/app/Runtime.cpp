#include "engine/app/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

namespace {
Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : _options(options), _random(options.Seed) {
  if (CurrentRuntime() != nullptr) {
    throw std::logic_error("An engine runtime is already running");
  }
  if (_options.ManualClock) {
    _clock = std::make_unique<ManualClock>(_options.FrameStep);
  } else {
    _clock = std::make_unique<SteadyClock>();
  }
  CurrentRuntime() = this;
  Application::ClearQuitRequest();
  _routines = std::make_unique<RoutineScheduler>(_time);
  _world = std::make_unique<World>(*_routines, _time);
}

Runtime::~Runtime() {
  // Objects first, while the world is still current: their OnDisable and OnDestroy may use it, the routines
  // and the modules.
  _world->DestroyAllObjects();
  _world.reset();
  _routines.reset();
  while (!_modules.empty()) {
    _modules.pop_back();
  }
  CurrentRuntime() = nullptr;
}

Runtime& Runtime::Current() {
  Runtime* current = CurrentRuntime();
  if (current == nullptr) {
    throw std::logic_error("No engine runtime is running");
  }
  return *current;
}

bool Runtime::Exists() {
  return CurrentRuntime() != nullptr;
}

void Runtime::Tick() {
  _clock->BeginFrame();
  const double now = _clock->Now();
  const double unscaled = std::max(0.0, now - _lastNow);
  _lastNow = now;
  _time.FrameCount += 1;
  _time.RealTime = now;
  _time.UnscaledDeltaTime = static_cast<float>(unscaled);
  _time.UnscaledTime += unscaled;
  const double scaled = std::min(unscaled, static_cast<double>(_time.MaximumDeltaTime)) * _time.TimeScale;
  _time.DeltaTime = static_cast<float>(scaled);
  _time.Time += scaled;

  // Index loops throughout: a callback may make a module on first use, which grows the list.
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnInput();
  }
  _world->RunStarts();

  // As many fixed steps as scaled time asks; a small tolerance keeps 1/60 frames from drifting.
  const double step = _time.FixedDeltaTime;
  while (_time.FixedTime + step <= _time.Time + 1e-9) {
    _time.FixedTime += step;
    _time.InFixedStep = true;
    _world->RunFixedUpdates();
    for (std::size_t i = 0; i < _modules.size(); ++i) {
      _modules[i].second->OnFixedStep(static_cast<float>(step));
    }
    _time.InFixedStep = false;
  }

  _world->RunUpdates();
  _routines->Tick();
  _world->RunLateUpdates();
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnTweens();
  }
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnAnimation();
  }
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnParticles();
  }
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnNetwork();
  }
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    _modules[i].second->OnRender();
  }
  _world->RunEndOfFrame();
}

void Runtime::Run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames && !Application::QuitRequested(); ++i) {
    Tick();
  }
}

void Runtime::Quit() {
  _world->SendApplicationQuit();
}

}  // namespace Engine
