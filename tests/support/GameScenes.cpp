/*
 * Describes scenes with many balls in the air: one shot whose group carries the other balls,
 * wrapped into a single level and a set of effect pools.
 */
#include "tests/support/GameScenes.h"

#include <utility>

namespace TestSupport {

using namespace Template::Game::Scripts;

Scene::LevelData LongFlights(int balls) {
  Scene::ShotData head;
  head.Start = {-14.0f, Scene::BallRadius, 0.0f};
  head.Target = {0.6f, 1.2f, 0.0f};
  head.StartTime = 0.0f;
  head.TravelTime = 1000.0f;
  head.CurveAmount = 2.0f;
  head.CurveAltAmount = 2.0f;
  // Copied while the group is still empty, so no member carries a group of its own.
  const Scene::ShotData single = head;
  for (int i = 1; i < balls; ++i) {
    // Rows hold ten balls, 2 units apart: ball 13 starts at z -1.5, x -16 and aims at z 3.
    Scene::ShotData member = single;
    member.Start.z = static_cast<float>(i % 10) - 4.5f;
    member.Start.x = -14.0f - static_cast<float>(i / 10) * 2.0f;
    member.Target.z = static_cast<float>(i % 7) - 3.0f;
    head.Group.push_back(member);
  }
  Scene::LevelData level;
  level.Name = "LongFlights";
  level.Shots = {head};
  return level;
}

Scene::GameSceneOptions SceneOf(Scene::LevelData level) {
  Scene::GameSceneOptions options;
  options.Levels = {std::move(level)};
  for (const char* name :
       {"PlayerBump", "Spawn", "BallHit", "SoftHit", "ReachPos", "Stop", "Exp", "BallClean"}) {
    options.Particles.push_back({name, 4});
  }
  return options;
}

}  // namespace TestSupport
