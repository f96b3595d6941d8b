#include "engine/app/RunSession.h"

#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderModule.h"

namespace Engine {

RunSession::RunSession(RunnerOptions options) : _options(std::move(options)) {
  if (_options.InputFile) {
    try {
      _script = InputScript::Load(*_options.InputFile);
    } catch (const InputScriptError& e) {
      throw RunRefused(e.what());
    }
    // A replay of a recording ends with it unless told otherwise.
    if (!_script->Steps().empty() && !_options.Frames && !_options.Seconds) {
      _options.Frames = _script->Steps().size();
    }
  }
  if (_options.Headless && !_options.Frames && !_options.Seconds) {
    _options.Seconds = _options.HeadlessSeconds;
  }
  if (_options.RecordFile) {
    // Made now, so that a path that cannot be written stops the run before it starts. A FIFO or a device
    // is refused rather than opened, which could wait for ever for a reader.
    try {
      Files::WriteAtomic(*_options.RecordFile, "");
    } catch (const FileError& e) {
      throw RunRefused("input recording '" + _options.RecordFile->string() + "': cannot be written (" +
                       std::string(e.what()) + ")");
    }
  }
}

RunSession::~RunSession() = default;

bool RunSession::NeedsManualClock() const {
  return _options.Headless || (_script && !_script->Steps().empty());
}

Runtime& RunSession::Start(const AppIdentity& app, bool manualClock) {
  Application::Configure(app.Identifier, app.Version, _options.DataDir);
  // A run whose stores cannot keep anything stops here rather than reporting success.
  Application::CheckDataDirectory();
  // One program at a time: two would each overwrite what the other saved.
  _dataLock.emplace(Application::PersistentDataPath());
  Files::RemoveStaleTemporaries(Application::PersistentDataPath());
  RuntimeOptions runtimeOptions;
  runtimeOptions.ManualClock = manualClock || NeedsManualClock();
  runtimeOptions.Seed = _options.Seed.value_or(1);
  if (_script) {
    runtimeOptions.FrameSteps = _script->Steps();
  }
  _runtime = std::make_unique<Runtime>(std::move(runtimeOptions));
  // Every run has these before its scene, windowed or not; the network's start-up (curl, TLS) happens here
  // rather than inside the frame of the first request.
  InputSystem& input = _runtime->Module<InputSystem>();
  _runtime->Module<RenderModule>();
  _runtime->Module<Net::Network>();
  if (_script) {
    input.SetScript(std::move(*_script));
    _script.reset();
  }
  if (_options.RecordFile) {
    input.StartRecording();
  }
  for (const auto& action : _options.AtRunStart) {
    action();
  }
  return *_runtime;
}

bool RunSession::LimitReached(std::uint64_t frames, double seconds) const {
  return (_options.Frames && frames >= *_options.Frames) ||
         (_options.Seconds && seconds + 1e-9 >= *_options.Seconds);
}

void RunSession::RunFrames(FrameHost& host) {
  Runtime& runtime = *_runtime;
  const bool manual = runtime.GetClock().IsManual();
  std::uint64_t frames = 0;
  if (LimitReached(0, 0.0)) {
    return;
  }
  const auto stopped = [] {
    if (StopSignals::Received() != 0 && !Application::QuitRequested()) {
      Application::Quit();
    }
    return Application::QuitRequested();
  };
  while (!stopped()) {
    const double ahead =
        manual ? runtime.Time().RealTime + runtime.NextFrameStep() : -std::numeric_limits<double>::infinity();
    const bool last = LimitReached(frames + 1, ahead);
    host.BeforeFrame(last);
    if (stopped()) {
      break;
    }
    runtime.Tick();
    ++frames;
    const bool ended = last || LimitReached(frames, runtime.Time().RealTime);
    host.AfterFrame(ended);
    if (ended) {
      break;
    }
  }
}

void RunSession::Finish() {
  _runtime->Quit();
  if (_options.RecordFile) {
    if (const InputScript* recording = _runtime->Module<InputSystem>().Recording()) {
      recording->Save(*_options.RecordFile);
    }
  }
}

void RunSession::End() {
  _runtime.reset();
}

}  // namespace Engine
