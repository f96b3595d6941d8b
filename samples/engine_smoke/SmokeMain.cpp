// A tiny headless scene: a spinning cube driven by a behaviour and a routine that logs once a second.
#include <cstdio>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"

namespace {

using namespace Engine;

class Spinner final : public Behaviour {
 protected:
  void Start() override { StartRoutine(Report()); }
  // Scaling by the frame's time keeps the turn rate independent of frame rate: a 0.02 s frame adds
  // 1.8 to the yaw.
  void Update() override { GetTransform().Rotate({0.0f, 90.0f * Time::DeltaTime(), 0.0f}); }

 private:
  Routine Report() {
    // The loop has no exit of its own. Each pass suspends at co_await and gives control back to
    // the engine, so without the wait it would never let the frame finish.
    for (int second = 1;; ++second) {
      co_await WaitForSeconds(1.0f);
      const Vector3 e = GetTransform().EulerAngles();
      char line[96];
      std::snprintf(line, sizeof line, "engine_smoke: %d s, frame %llu, yaw %.1f", second,
                    static_cast<unsigned long long>(Time::FrameCount()), e.y);
      Log::Info(line);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine("engine_smoke", "Runs a tiny headless engine scene and logs once a second.");
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  RunnerOptions options = commandLine.Options();
  // With neither a frame nor a time limit given, 300 frames is the default; either limit alone
  // switches it off.
  if (!options.Frames && !options.Seconds) {
    options.Frames = 300;
  }
  return HeadlessRunner::Run({"com.tarnhollow.engine_smoke", "1.0.0"}, options, [] {
    GameObject& cube = GameObject::Create("Cube");
    cube.AddComponent<Spinner>();
  });
}
