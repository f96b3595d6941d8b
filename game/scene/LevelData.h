// Authored levels as data: the kicks, grouped where several balls start together, and the level's
// settings. Read from assets/levels/<name>.json:
//
//   {"ambiance": "Dawn", "winStopCount": 3,
//    "shots": [{"start": [-16, 0.5, 2], "target": [0.3, 1.2, -2.5], "startTime": 0.6, "travelTime": 1.6,
//               "curve": 2.0, "curveAlt": 1.5, "startSlowMotion": 0.6, "minTimeScale": 0.25,
//               "bomb": false, "group": [ ...shots that start with this one... ]}]}
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {
class DataObject;
}

namespace Template::Game::Scripts::Scene {

struct ShotData {
  Engine::Vector3 Start{-16.0f, 0.5f, 0.0f};
  Engine::Vector3 Target{0.3f, 1.2f, 0.0f};
  float StartTime = 0.6f;
  float TravelTime = 1.6f;
  float CurveAmount = 0.0f;
  float CurveAltAmount = 1.0f;
  float StartSlowMotion = 0.6f;
  float MinTimeScale = 0.25f;
  bool Bomb = false;
  std::vector<ShotData> Group;

  static ShotData From(const Engine::DataObject& object);
};

struct LevelData {
  std::string Name;
  std::string AmbianceTag;
  int WinStopCount = 3;
  std::vector<ShotData> Shots;

  static LevelData From(const Engine::DataObject& object, std::string name);
  // assets/levels/<name>.json; Engine::DataError names the file, the path and what was expected.
  static LevelData Read(const std::string& name);
};

}  // namespace Template::Game::Scripts::Scene
