/*
 * Turns level JSON into plain values, from the file inward: LevelData::Read opens the named file,
 * LevelData::From takes the settings and the shots, and ShotData::From reads one kick.
 */
#include "game/scene/LevelData.h"

#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataObject.h"
#include "template/core/DataAssets.h"

namespace Template::Game::Scripts::Scene {

ShotData ShotData::From(const Engine::DataObject& object) {
  ShotData shot;
  shot.Start = object.Vec3("start");
  shot.Target = object.Vec3("target");
  // The fallback is the member's own initialiser, so a shot without startTime keeps 0.6.
  shot.StartTime = object.Float("startTime", shot.StartTime, {0.0, 10.0});
  shot.TravelTime = object.Float("travelTime", {0.1, 10.0});
  shot.CurveAmount = object.Float("curve", 0.0f, {-20.0, 20.0});
  shot.CurveAltAmount = object.Float("curveAlt", 0.0f, {-20.0, 20.0});
  shot.StartSlowMotion = object.Float("startSlowMotion", shot.StartSlowMotion, {0.0, 0.99});
  shot.MinTimeScale = object.Float("minTimeScale", shot.MinTimeScale, {0.01, 1.0});
  shot.Bomb = object.Bool("bomb", false);
  if (object.Has("group")) {
    for (const Engine::DataValue& member : object.Array("group")) {
      // Calls itself, so a member may hold a group of its own. Nothing is inherited from the
      // leading shot: with a leader at startTime 1.2, a member that gives none still gets 0.6.
      shot.Group.push_back(From(member.Object()));
    }
  }
  return shot;
}

LevelData LevelData::From(const Engine::DataObject& object, std::string name) {
  LevelData level;
  level.Name = std::move(name);
  level.AmbianceTag = object.String("ambiance", "");
  level.WinStopCount = object.Int("winStopCount", 3, {0, 50});
  for (const Engine::DataValue& shot : object.Array("shots")) {
    level.Shots.push_back(ShotData::From(shot.Object()));
  }
  return level;
}

LevelData LevelData::Read(const std::string& name) {
  return ZNV::PrototypeTemplate::DataAssets::Read("levels", name)
      .Read([&name](const Engine::DataObject& root) { return From(root, name); });
}

}  // namespace Template::Game::Scripts::Scene
