// The recipes of the game's objects: the ball with its kicker and previews, the goalkeeper ragdoll, the
// goal, the pitch, a whole level from its data, and the pooled effects. Everything is built from
// primitives and shaded materials, so it runs headless and draws in a window alike.
//
// The pitch: the goal line at x = 0 with the goal spanning z in -GoalHalfWidth..GoalHalfWidth, the
// goalkeeper on that line, kickers on the -x side, the camera behind the goal looking along -x (its lens
// frames the mouth and the keeper, see Feels::GoalFraming).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "game/scene/LevelData.h"

namespace Engine {
class DataObject;
}

namespace Template::Game::Scripts::Scene {

inline constexpr float GoalHalfWidth = 3.6f;
inline constexpr float GoalHeight = 2.5f;
inline constexpr float GoalDepth = 1.5f;
// Balls rest on the ground at this height.
inline constexpr float BallRadius = 0.22f;

struct ParticleModelData {
  std::string Name;
  int Count = 2;
  Engine::Color Color = Engine::Color::White();
  int Burst = 12;
  float Speed = 3.0f;
  float Lifetime = 0.5f;
  float Size = 0.2f;
};

// assets/particles/<name>.json: {"models": [{"name": "Stop", "count": 4, "color": [1, 1, 1], ...}]}.
std::vector<ParticleModelData> ReadParticleModels(const std::string& name);

namespace GamePrefabs {

// The shared materials the ambience presets recolour (the pitch's grass, the kits, the sky, the stands),
// made before a preset is read.
void CreateSharedMaterials();

Engine::Prefab Ball();
Engine::Prefab Goalkeeper(const Engine::Color& kit);
Engine::Prefab Level(const LevelData& data);
Engine::Prefab Effect(const ParticleModelData& model);

}  // namespace GamePrefabs

}  // namespace Template::Game::Scripts::Scene
