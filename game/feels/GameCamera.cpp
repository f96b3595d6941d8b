/*
 * Shakes the camera by a routine that offsets its position along two random curves, and slows the
 * game's clock briefly after a save. OnNewLevel has to run first: it draws the curves and connects
 * OnBallResult, which starts both effects. The shake advances on scaled time and the hit-stop on
 * unscaled time, so a shake begun by a save crawls until the hit-stop is over.
 */
#include "game/feels/GameCamera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/essentials/MathCustom.h"
#include "game/gameplay/Ball.h"

namespace Template::Game::Scripts::Feels {

void GameCamera::OnNewLevel() {
  _anchoredPosition = GetTransform().Position();
  _yCurve = Essentials::MathCustom::RandomCurve(20, 1, 0, ShakePower, 0.2f, 0.0f, 0.0f);
  _zCurve = Essentials::MathCustom::RandomCurve(20, 1, 0, ShakePower, 0.2f, 0.0f, 0.0f);
  // Removing before adding leaves one subscription however many levels are played.
  Essentials::GameEvent<Essentials::OnBallStop>::RemoveListener(this, &GameCamera::OnBallResult);
  Essentials::GameEvent<Essentials::OnBallStop>::AddListener(this, &GameCamera::OnBallResult);
}

void GameCamera::OnShake() {
  // Only the shake is cancelled: a running hit-stop still gives the clock back.
  if (_shakeTime > 0.0f) {
    StopRoutine(_shake);
  }
  _shake = StartRoutine(Shake(*this));
}

void GameCamera::OnBallResult(const Essentials::OnBallStop& e) {
  if (!e.Stop) {
    return;
  }
  OnShake();
  // A save during a hit-stop restarts the shake but does not lengthen the hold.
  if (!_hitStopping) {
    StartRoutine(HitStop(*this));
  }
}

Engine::Routine GameCamera::HitStop(GameCamera& self) {
  self._hitStopping = true;
  Engine::Time::SetTimeScale(self.HitStopScale);
  // Counted on the unscaled game clock, so a replay on fixed steps holds for the same frames.
  for (float held = 0.0f; held < self.HitStopTime; held += Engine::Time::UnscaledDeltaTime()) {
    co_await Engine::NextFrame();
  }
  Engine::Time::SetTimeScale(1.0f);
  self._hitStopping = false;
}

void GameCamera::OnDestroy() {
  Essentials::GameEvent<Essentials::OnBallStop>::RemoveListener(this, &GameCamera::OnBallResult);
  // The routine that would restore the clock ends with this object, so a hold in progress is
  // undone here.
  if (_hitStopping) {
    Engine::Time::SetTimeScale(1.0f);
  }
}

// The host's routines end with it, so the camera itself is safe to use here.
Engine::Routine GameCamera::Shake(GameCamera& self) {
  self._shakeTime = 0.0f;
  const Engine::Vector3 source = self.GetTransform().Position();
  while (self._shakeTime < 1.0f) {
    // A ShakeTime of 0 finishes in one step instead of dividing by zero.
    const float step = self.ShakeTime > 0.0f ? Engine::Time::DeltaTime() / self.ShakeTime : 1.0f;
    self._shakeTime = Engine::Mathf::Clamp01(self._shakeTime + step);
    const float k = self.IntensityCurve.Evaluate(self._shakeTime);
    const float y = self._yCurve.Evaluate(self._shakeTime);
    const float z = self._zCurve.Evaluate(self._shakeTime);
    // Offsets start from the fixed source, not from the last frame, so they do not accumulate.
    self.GetTransform().SetPosition(source + Engine::Vector3(0.0f, y * k, z * k));
    co_await Engine::NextFrame();
  }
}

void GameCamera::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.GetGameObject();
  if (other == nullptr || !other->CompareTag("Ball")) {
    return;
  }
  OnShake();
  if (Gameplay::Ball* ball = other->GetComponent<Gameplay::Ball>()) {
    ball->PreKill();
  }
}

}  // namespace Template::Game::Scripts::Feels
