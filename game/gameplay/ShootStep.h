// One kick of a level: the ball starts at the step's own position and flies to Target in TravelTime
// seconds, bulging sideways by CurveAmount and upwards by CurveAltAmount at mid-flight, slowing down from
// StartSlowMotion on. A step placed under another step belongs to that step's multi-ball group.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Template::Game::Scripts::Gameplay {

class ShootStep final : public Engine::Behaviour {
 public:
  // Seconds between the kicker appearing and the kick animation starting.
  float StartTime = 0.5f;
  // Seconds of flight at full speed.
  float TravelTime = 1.0f;
  float CurveAmount = 0.0f;
  float CurveAltAmount = 0.0f;
  Engine::Ref<Engine::Transform> Target;
  // Flight progress (0..1) from which the ball slows down and can be caught.
  float StartSlowMotion = 0.6f;
  // The floor of the ball's speed factor while it slows down.
  float MinTimeScale = 0.2f;
  bool Bomb = false;
  Engine::Ref<Engine::GameObject> Body;
  Engine::Ref<Engine::GameObject> BodyBomb;

  Engine::Vector3 Position() const { return GetTransform().Position(); }
  // Unique among the live steps and stable for the step's life.
  std::int64_t Identity() const { return static_cast<std::int64_t>(InstanceId()); }

  // The mid-flight offset of a kick from `from` to `to`: sideways (across the kick, in the horizontal
  // plane) by lAmnt and upwards by hAmnt.
  static Engine::Vector3 FormatCurve(const Engine::Vector3& from, const Engine::Vector3& to, float lAmnt,
                                     float hAmnt);
};

}  // namespace Template::Game::Scripts::Gameplay
