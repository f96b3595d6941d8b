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

namespace {

using namespace Template::Game::Scripts;

Scene::LevelData ManyBalls(int balls) {
  Scene::ShotData head;
  head.Start = {-14.0f, Scene::BallRadius, 0.0f};
  head.Target = {0.6f, 1.2f, 0.0f};
  head.StartTime = 0.0f;
  head.TravelTime = 1000.0f;
  head.CurveAmount = 2.0f;
  head.CurveAltAmount = 2.0f;
  const Scene::ShotData single = head;
  for (int i = 1; i < balls; ++i) {
    Scene::ShotData member = single;
    member.Start.z = static_cast<float>(i % 10) - 4.5f;
    member.Start.x = -14.0f - static_cast<float>(i / 10) * 2.0f;
    member.Target.z = static_cast<float>(i % 7) - 3.0f;
    head.Group.push_back(member);
  }
  Scene::LevelData level;
  level.Name = "Bench";
  level.Shots = {head};
  return level;
}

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
    Scene::GameSceneOptions options;
    options.Levels = {ManyBalls(balls)};
    for (const char* name :
         {"PlayerBump", "Spawn", "BallHit", "SoftHit", "ReachPos", "Stop", "Exp", "BallClean"}) {
      options.Particles.push_back({name, 4});
    }
    Scene::GameScene::Build(options);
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
BENCHMARK(BM_GameFrameRagdoll)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
