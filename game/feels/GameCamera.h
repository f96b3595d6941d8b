// The level's camera: it shakes along random curves drawn anew for every level when a ball flies into it,
// the goalkeeper dies or saves a ball. A shake that interrupts another starts from wherever the first left
// the camera. A save also holds the game's clock nearly still for a moment (a hit-stop), so the save lands.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::Feels {

class GameCamera final : public Engine::Behaviour {
 public:
  // Largest displacement of a shake curve, in world units.
  float ShakePower = 0.3f;
  // Seconds of one shake.
  float ShakeTime = 0.5f;
  // Envelope of the shake over 0..1.
  Engine::AnimationCurve IntensityCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  // Unscaled seconds of a save's hit-stop and the time scale it holds.
  float HitStopTime = 0.09f;
  float HitStopScale = 0.05f;

  // Draws this level's shake curves and starts listening for saves.
  void OnNewLevel();
  // Starts a shake, cancelling a running one.
  void OnShake();

  float ShakeProgress() const { return _shakeTime; }
  bool HitStopping() const { return _hitStopping; }
  const Engine::AnimationCurve& YCurve() const { return _yCurve; }
  const Engine::AnimationCurve& ZCurve() const { return _zCurve; }

 protected:
  // A ball flying into the camera shakes it and vanishes.
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  static Engine::Routine Shake(GameCamera& self);
  static Engine::Routine HitStop(GameCamera& self);
  void OnBallResult(const Essentials::OnBallStop& e);

  Engine::RoutineHandle _shake;
  bool _hitStopping = false;

  Engine::Vector3 _anchoredPosition;
  float _shakeTime = 0.0f;
  Engine::AnimationCurve _yCurve;
  Engine::AnimationCurve _zCurve;
};

}  // namespace Template::Game::Scripts::Feels
