// The demo's cubes: makes the row of five (one red, drawn from the run's random generator) and follows
// the taps: the first one starts the level, each one moves the progression by a quarter, the red one loses
// the level, and leaving only the red one wins it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoCube;

class DemoGameManager final : public Engine::Behaviour {
 public:
  static constexpr int CubeCount = 5;
  // The row, from the left; y = 0.5 and z = 0.
  static constexpr float CubeX[CubeCount] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
  static constexpr float CubeY = 0.5f;
  static constexpr float ProgressionPerCube = 0.25f;

  void Init() {}
  // A new turn: not started, nothing tapped, a new row of cubes.
  void Reset();
  // Returns the cubes of the last row to their pool and lands a new row.
  void MakeCubes();

  bool GameStarted() const { return _gameStarted; }
  void SetGameStarted(bool started) { _gameStarted = started; }
  std::int32_t Count() const { return count; }
  void SetCount(std::int32_t value) { count = value; }
  // The live cubes, in creation order (left to right until taps remove some).
  std::vector<DemoCube*> Cubes() const;

 private:
  void OnCubeClic(DemoCube& cube);

  bool _gameStarted = false;
  std::vector<Engine::Ref<DemoCube>> _demoCubes;
  // Green cubes tapped this turn.
  std::int32_t count = 0;
};

}  // namespace ZNV::PrototypeTemplate::Demo
