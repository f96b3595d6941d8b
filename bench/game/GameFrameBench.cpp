// One headless frame of the game (logic, physics, routines, tweens, particles and the UI model; no drawing)
// with a given number of balls in flight, the goalkeeper standing or its ragdoll active. The balls fly
// for a very long time so that every measured frame has all of them in the air.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/GameScenes.h"

namespace {

using namespace Template::Game::Scripts;

void GameFrame(benchmark::State& state, bool ragdoll) {
  const int balls = static_cast<int>(state.range(0));
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarn_hollow_bench";
  std::filesystem::create_directories(data);
  std::filesystem::remove(data / "Save.data");
  Engine::Application::Configure("com.tarnhollow.bench", "1.0.0", data);
  {
    Engine::Runtime runtime;
    // The screen and forced reachability belong to the run.
    Engine::Net::Reachability::Force(false);
    Engine::Screen::SetSize(540, 960);
    Scene::GameScene::Build(TestSupport::SceneOf(TestSupport::LongFlights(balls)));
    runtime.Run(3);
    Gameplay::Level& level = *Managers::GameGraph::LevelManager().LevelObject;
    level.Launch();
    if (ragdoll) {
      level.Player->ActiveRagdoll(true);
    }
    // Appearance, kick delay and the kick animation's contact: every ball is then in the air.
    runtime.Run(90);
    int flying = 0;
    for (const auto& ball : level.AllBalls()) {
      flying += ball && ball->InternalTime() > 0.0f ? 1 : 0;
    }
    if (flying != balls) {
      state.SkipWithError("not every ball is in flight");
      return;
    }
    for (auto _ : state) {
      runtime.Tick();
    }
    state.counters["balls"] = balls;
  }
}

void BM_GameFrameStanding(benchmark::State& state) {
  GameFrame(state, false);
}
void BM_GameFrameRagdoll(benchmark::State& state) {
  GameFrame(state, true);
}

BENCHMARK(BM_GameFrameStanding)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameRagdoll)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
