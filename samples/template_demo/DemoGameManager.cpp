/*
 * Deals a row of cubes from the pool and turns taps into calls on the flow manager. MakeCubes
 * subscribes to each cube it picks; OnCubeClic drops the tapped cube from the list, so the list
 * holds what is left to tap and decides the win. Cubes still listed when a turn ends stay there
 * until the next MakeCubes returns them.
 */
#include "samples/template_demo/DemoGameManager.h"

#include <fmt/format.h>

#include "engine/app/Runtime.h"
#include "engine/platform/Log.h"
#include "samples/template_demo/DemoCube.h"
#include "samples/template_demo/DemoFlowManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoPoolManager.h"
#include "template/services/ILevel.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoGameManager::Reset() {
  _gameStarted = false;
  count = 0;
  MakeCubes();
}

void DemoGameManager::MakeCubes() {
  for (const Engine::Ref<DemoCube>& reference : _demoCubes) {
    if (DemoCube* cube = reference.Get()) {
      // Unsubscribing first keeps a reused cube from calling this manager twice for one tap.
      cube->OnCubeClic().Unsubscribe(this, &DemoGameManager::OnCubeClic);
      cube->ReturnCubeToPool();
    }
  }
  _demoCubes.clear();
  const int red = Engine::GlobalRandom().Range(0, CubeCount);
  // Scripted runs read the red cube's place from the log.
  Engine::Log::Info("[Demo] red cube: " + std::to_string(red) + " (level " +
                    std::to_string(DemoGraph::Level().Level()) + ")");
  IPool<DemoCube>& pool = DemoGraph::DemoPoolManager().DemoCubePool();
  for (int i = 0; i < CubeCount; ++i) {
    DemoCube& cube = pool.Pick();
    // Only the drawn slot is red: a draw of 3 puts the red cube at x = 1.5.
    cube.Init({CubeX[i], CubeY, 0.0f}, i == red);
    cube.OnCubeClic().Subscribe(this, &DemoGameManager::OnCubeClic);
    _demoCubes.emplace_back(cube);
  }
}

std::vector<DemoCube*> DemoGameManager::Cubes() const {
  std::vector<DemoCube*> cubes;
  for (const Engine::Ref<DemoCube>& reference : _demoCubes) {
    if (DemoCube* cube = reference.Get()) {
      cubes.push_back(cube);
    }
  }
  return cubes;
}

void DemoGameManager::OnCubeClic(DemoCube& cube) {
  DemoFlowManager& flow = DemoGraph::DemoFlowManager();
  if (!_gameStarted) {
    flow.StartLevel();
  }
  _gameStarted = true;

  cube.OnCubeClic().Unsubscribe(this, &DemoGameManager::OnCubeClic);
  std::erase_if(_demoCubes, [&cube](const Engine::Ref<DemoCube>& r) { return r.Get() == &cube; });
  ++count;
  const float progression = static_cast<float>(count) * ProgressionPerCube;
  DemoGraph::Level().SetProgression(progression);
  Engine::Log::Info(fmt::format("[Demo] {} cube tapped: progression {}", cube.IsWrongCube() ? "red" : "green",
                                progression));

  if (cube.IsWrongCube()) {
    flow.LevelLost();
  }
  // Four green taps bring the progression to 4 * 0.25 = 1 and leave only the red cube, which wins.
  // After a red tap the cubes left are green, so this test fails even with one remaining.
  const std::vector<DemoCube*> left = Cubes();
  if (left.size() == 1 && left.front()->IsWrongCube()) {
    flow.LevelWon();
  }
}

}  // namespace ZNV::PrototypeTemplate::Demo
