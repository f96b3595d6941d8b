/*
 * Advances a run one frame at a time: Tick takes a step from the clock, writes it to the shared
 * time state, then alternates the world's own work with the phases of the modules. The world and
 * the routine scheduler hold that same time state, so it is updated before either runs. A single
 * static pointer names the running engine, and the static look-ups read it.
 */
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

Runtime::Runtime(RuntimeOptions options)
    : _options(options),
      _time(_modules.Get<TimeState>()),
      _random(_modules.Emplace<Engine::Random>(options.Seed)) {
  if (_options.ManualClock) {
    _clock = std::make_unique<ManualClock>(_options.FrameStep, _options.FrameSteps);
  } else {
    _clock = std::make_unique<SteadyClock>();
  }
  // Set before the scheduler and the world are made, so code in their constructors already finds a
  // current runtime, though its world pointer is still null.
  CurrentRuntime() = this;
  _routines = std::make_unique<RoutineScheduler>(_time);
  _world = &_modules.Emplace<World>(*_routines, _time);
}

Runtime::~Runtime() {
  // Objects first, while the world is still current: their OnDisable and OnDestroy may use it, the routines
  // and the modules.
  _world->DestroyAllObjects();
  // The world was built on the scheduler and must go before it. The remaining modules are cleared
  // while Current() still answers, so their destructors can reach the runtime.
  _modules.Remove<World>();
  _world = nullptr;
  _routines.reset();
  _modules.Clear();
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

// Not reentrant: `_running` is one shared buffer, so a hook that called Tick would replace the
// list being walked here.
void Runtime::RunPhase(FramePhase phase) {
  // A copy: a hook may make a module, which changes the order.
  _running = _modules.FrameModules();
  for (RuntimeModule* module : _running) {
    if (PhaseOf(module->Slot()) != phase) {
      continue;
    }
    switch (phase) {
      case FramePhase::Input:
        module->OnInput();
        break;
      case FramePhase::FixedStep:
        module->OnFixedStep(_time.FixedDeltaTime);
        break;
      case FramePhase::Tweens:
        module->OnTweens();
        break;
      case FramePhase::Animation:
        module->OnAnimation();
        break;
      case FramePhase::Particles:
        module->OnParticles();
        break;
      case FramePhase::Network:
        module->OnNetwork();
        break;
      case FramePhase::Render:
        module->OnRender();
        break;
      // Tick calls the world or the scheduler directly for these, so there is no module hook to
      // run.
      case FramePhase::Start:
      case FramePhase::Update:
      case FramePhase::Routines:
      case FramePhase::LateUpdate:
      case FramePhase::EndOfFrame:
        break;
    }
  }
}

void Runtime::Tick() {
  // A negative step counts as zero, so time never runs backwards.
  const double unscaled = std::max(0.0, _clock->BeginFrame());
  _time.FrameSeconds = unscaled;
  _time.FrameCount += 1;
  _time.RealTime += unscaled;
  _time.UnscaledDeltaTime = static_cast<float>(unscaled);
  _time.UnscaledTime += unscaled;
  // The cap comes before the scale and leaves real time alone: with a maximum of 0.25 and a scale
  // of 0.5, a frame of 0.5 s adds 0.5 to RealTime but 0.125 to Time.
  const double scaled = std::min(unscaled, static_cast<double>(_time.MaximumDeltaTime)) * _time.TimeScale;
  _time.DeltaTime = static_cast<float>(scaled);
  // Adds the double rather than the float DeltaTime, whose rounding would build up over many
  // frames.
  _time.Time += scaled;

  RunPhase(FramePhase::Input);
  _world->RunStarts();
  // As many fixed steps as scaled time asks.
  while (_fixedSteps.Take(_time)) {
    _time.InFixedStep = true;
    _world->RunFixedUpdates();
    RunPhase(FramePhase::FixedStep);
    _time.InFixedStep = false;
  }
  _world->RunUpdates();
  // Routines resume between the two update passes, so LateUpdate sees what both Update and the
  // routines did.
  _routines->Tick();
  _world->RunLateUpdates();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Particles);
  RunPhase(FramePhase::Network);
  RunPhase(FramePhase::Render);
  _world->RunEndOfFrame();
}

// Lists the order without running anything. It walks AllFramePhases while Tick spells its calls
// out, so a change to one needs the same change in the other.
std::vector<std::string> Runtime::FrameOrder() const {
  std::vector<std::string> lines;
  for (const FramePhase phase : AllFramePhases) {
    switch (phase) {
      case FramePhase::Start:
      case FramePhase::Update:
      case FramePhase::Routines:
      case FramePhase::LateUpdate:
      case FramePhase::EndOfFrame:
        lines.emplace_back(PhaseName(phase));
        break;
      case FramePhase::FixedStep:
        lines.emplace_back("FixedStep: FixedUpdate");
        break;
      default:
        break;
    }
    for (const RuntimeModule* module : _modules.FrameModules()) {
      if (PhaseOf(module->Slot()) == phase) {
        lines.push_back(std::string(PhaseName(phase)) + ": " + std::string(SlotName(module->Slot())));
      }
    }
  }
  return lines;
}

double Runtime::NextFrameStep() const {
  // The unchecked cast holds because the constructor makes a ManualClock exactly when this option
  // is set.
  return _options.ManualClock ? static_cast<const ManualClock&>(*_clock).NextStep() : _options.FrameStep;
}

void Runtime::WaitForRealTime() {
  const double step = NextFrameStep();
  for (RuntimeModule* module : _modules.FrameModules()) {
    module->WaitForRealTime(step);
  }
}

void Runtime::Run(std::uint64_t frames) {
  // Asked before each frame, so a quit requested during a frame lets that frame finish.
  for (std::uint64_t i = 0; i < frames && !Application::QuitRequested(); ++i) {
    Tick();
  }
}

void Runtime::Quit() {
  // Only notifies: the loop in Run ends through Application::QuitRequested, not through this call.
  _world->SendApplicationQuit();
}

}  // namespace Engine
