/*
 * Carries one shot from its appearance to its end. Init comes first: it fixes the path, hides the
 * parts and listens for the level's end. OnStart then runs Appear, which shows the parts and
 * starts the kicker, and OnKick runs Flight, which moves the ball along PathPoint. A flight that
 * runs its course ends in ReachTarget, one that touches the player in OnCollisionEnter, and
 * _deadBall keeps a ball that has ended from being stopped afterwards. Both endings call
 * CompleteStep to let the level move on, except for a bomb that hits the player.
 */
#include "game/gameplay/Ball.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/essentials/Easing.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/EnemyEntity.h"
#include "game/gameplay/Goal.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/SegmentLine.h"
#include "game/gameplay/ShootImpactZone.h"
#include "game/gameplay/ShootStep.h"
#include "game/gameplay/ShooterEntity.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/ParticleManager.h"

namespace Template::Game::Scripts::Gameplay {

using Engine::Mathf::Clamp;
using Engine::Mathf::Clamp01;
using Essentials::GameEvent;

namespace {

const char* const EmissionColor = "_EmissionColor";

Level* CurrentLevel() {
  return Managers::GameGraph::LevelManager().LevelObject.Get();
}

Engine::Vector3 Flat(const Engine::Vector3& v) {
  return {v.x, 0.0f, v.z};
}

void Haptic(Engine::HapticTypes type) {
  Engine::Haptics::Current().Haptic(type, false, true);
}

}  // namespace

// Looked up on first use and then kept. The result can be null, so callers test it.
Engine::RigidBody* Ball::RigidBody() {
  if (!_rigidBody) {
    _rigidBody = Engine::Ref<Engine::RigidBody>(GetComponent<Engine::RigidBody>());
  }
  return _rigidBody.Get();
}

void Ball::PlayParticle(const char* name, const Engine::Vector3& at, const Engine::Quaternion& rotation) {
  Managers::GameGraph::ParticlesManager().PlayParticle(name, at, rotation, nullptr);
}

void Ball::SetEmission(const Engine::Color& color) {
  if (Engine::Renderer* renderer = _material.Get()) {
    if (Engine::Material* material = renderer->GetMaterial()) {
      material->SetColor(EmissionColor, color);
    }
  }
}

// The straight line from start to target, plus the curve offset weighted by the arch. Both weights
// are limited to 0..1, so a t outside that range does not carry the ball past either end of the
// line.
Engine::Vector3 Ball::PathPoint(float t) const {
  const float u = Clamp01(t);
  const float a = Clamp01(Essentials::Easing::Arch(t));
  return _startPos + (_targetPos - _startPos) * u + _curveOffset * a;
}

// Uses the same threshold at which Flight switches the collider on, so a ball is reported as
// catchable only in the stretch where it can be touched.
bool Ball::Catchable() const {
  const ShootStep* step = _shoot.Get();
  return _flying && !_deadBall && step != nullptr && _internalTime >= step->StartSlowMotion &&
         _internalTime < 1.0f;
}

void Ball::Init(ShootStep& shoot) {
  _deadBall = false;
  _shoot = Engine::Ref<ShootStep>(shoot);
  _material = Engine::Ref<Engine::Renderer>(GetComponentInChildren<Engine::MeshRenderer>(true));
  _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  if (Engine::Collider* collider = _collider.Get()) {
    // Stays off until Flight reaches StartSlowMotion; before that the ball passes through the
    // player without a collision.
    collider->SetEnabled(false);
  }
  _startPos = shoot.Position();
  // Without a target the straight part of the path has no length.
  _targetPos = shoot.Target ? shoot.Target->Position() : _startPos;
  _curveOffset = ShootStep::FormatCurve(_startPos, _targetPos, shoot.CurveAmount, shoot.CurveAltAmount);
  _shootPreview = shoot.Bomb ? ImpactPreviewBomb : ImpactPreview;
  _shootReference = shoot.Identity();

  if (ShooterEntity* shooter = Shooter.Get()) {
    Engine::Transform& kicker = shooter->GetTransform();
    // Kept because the placement below works in the horizontal plane only, and the kicker should
    // stay at its own height.
    const float y0 = kicker.Position().y;
    Level* level = CurrentLevel();
    kicker.SetParent(level != nullptr ? &level->GetTransform() : nullptr);
    // A point just along the path gives the direction in which the ball leaves. The kicker goes on
    // the opposite side and faces along the shot: for a ball leaving towards +x, dir is (-1, 0,
    // 0), so the kicker stands KickerDistance away on the -x side and looks towards +x.
    const Engine::Vector3 p = Flat(_startPos + (_targetPos - _startPos) * 0.05f + _curveOffset * 0.05f);
    const Engine::Vector3 ballPos = GetTransform().Position();
    const Engine::Vector3 dir = (Flat(ballPos) - p).Normalized();
    kicker.SetPosition({ballPos.x + KickerDistance * dir.x, y0, ballPos.z + KickerDistance * dir.z});
    kicker.SetRotation(Engine::Quaternion::LookRotation(-dir, Engine::Vector3::Up()));
  }
  // Bomb, kicker and body stay hidden from here until Appear shows them.
  if (Gameplay::Bomb* bomb = BodyBomb.Get()) {
    bomb->GetGameObject().SetActive(false);
  }
  if (ShooterEntity* shooter = Shooter.Get()) {
    shooter->GetGameObject().SetActive(false);
  }
  if (Engine::GameObject* body = Body.Get()) {
    body->SetActive(false);
  }
  // A bomb flies with the physics radius from the start; an ordinary ball gets it only when
  // EnablePhysic hands it over.
  if (shoot.Bomb) {
    UpdateColliderSize(true);
  }
  GameEvent<Essentials::OnEndLevel>::AddListener(this, &Ball::OnTerminateLevel);
}

// Has to be called after Init, which would overwrite the reference with the shot's own identity.
// Flight follows the time scale of ballRef while that ball is alive.
void Ball::InitMultiBall(std::int64_t reference, Ball* ballRef) {
  _multiBallReference = Engine::Ref<Ball>(ballRef);
  _shootReference = reference;
}

void Ball::OnStart() {
  StartRoutine(Appear(*this));
}

Engine::Routine Ball::Appear(Ball& self) {
  // The effect appears at the kicker's FxRoot when the whole chain down to it exists, else at the
  // ball.
  const Engine::Vector3 fxRoot = self.Shooter && self.Shooter->Entity && self.Shooter->Entity->FxRoot
                                     ? self.Shooter->Entity->FxRoot->Position()
                                     : self.GetTransform().Position();
  self.PlayParticle("PlayerBump", self.GetTransform().Position(), Engine::Quaternion::Identity());
  self.PlayParticle("Spawn", fxRoot, Engine::Quaternion::Identity());
  const bool bomb = self._shoot && self._shoot->Bomb;
  if (!bomb) {
    if (Engine::GameObject* body = self.Body.Get()) {
      body->SetActive(true);
    }
  } else if (Gameplay::Bomb* bombBody = self.BodyBomb.Get()) {
    bombBody->GetGameObject().SetActive(true);
  }
  co_await Engine::WaitForSeconds(AppearDelay);
  if (ShooterEntity* shooter = self.Shooter.Get()) {
    shooter->GetGameObject().SetActive(true);
  }
  // The two waits add up: StartTime counts from the moment the kicker is shown, not from OnStart.
  // The flight itself begins only with OnKick.
  co_await Engine::WaitForSeconds(self._shoot ? self._shoot->StartTime : 0.0f);
  if (ShooterEntity* shooter = self.Shooter.Get()) {
    shooter->StartKick();
  }
}

void Ball::OnKick() {
  Shoot();
}

void Ball::Shoot() {
  if (ShootImpactZone* preview = _shootPreview.Get()) {
    preview->PreviewShootImpact(_targetPos, _internalTime);
    Level* level = CurrentLevel();
    // Put under the level so that the marker stays at the target instead of following a moving
    // parent.
    preview->GetTransform().SetParent(level != nullptr ? &level->GetTransform() : nullptr);
    preview->GetGameObject().SetActive(true);
  }
  SetEmission(Engine::Color::White());
  PlayParticle("BallHit", GetTransform().Position(), Engine::Quaternion::Identity());
  _internalTime = 0.0f;
  GameEvent<Essentials::OnBallShoot>::Raise(Essentials::OnBallShoot(_internalTime));
  StartRoutine(Flight(*this));
}

// Runs _internalTime from 0 to 1, one step per frame, and places the ball from it.
Engine::Routine Ball::Flight(Ball& self) {
  self._flying = true;
  float slowMo = 0.0f;
  Engine::Vector3 lastStep;
  self.SetEmission(Engine::Color::White());
  while (self._internalTime < 1.0f) {
    // Read again each frame because the step can disappear during the flight. The fallbacks then
    // give a travel time of one second without slow motion.
    const ShootStep* step = self._shoot.Get();
    const float travelTime = step != nullptr ? step->TravelTime : 1.0f;
    const float startSlowMotion = step != nullptr ? step->StartSlowMotion : 1.0f;
    const float minTimeScale = step != nullptr ? step->MinTimeScale : 1.0f;
    const Ball* leader = self._multiBallReference.Get();
    // Balls fired together slow down together: a follower copies its leader's scale and goes back
    // to its own slow motion once the leader is dead.
    if (leader != nullptr && !leader->_deadBall) {
      self._timeScale = leader->_timeScale;
    } else {
      // Works from the slowMo of the previous frame. A MinTimeScale of 0.3 limits the reduction to
      // 0.7, so the scale does not fall below 0.3.
      self._timeScale = 1.0f - Clamp(Essentials::Easing::SmoothStop(slowMo, 2), 0.0f, 1.0f - minTimeScale);
    }
    const float dt = Engine::Time::DeltaTime();
    // Slow motion acts on the ball's own clock and leaves the engine's alone. A frame of 0.02 s at
    // scale 0.5 with a travel time of 2 s advances it by 0.005.
    self._internalTime = Clamp01(self._internalTime + dt * self._timeScale / travelTime);

    Engine::Transform& t = self.GetTransform();
    const Engine::Vector3 oldPos = t.Position();
    const Engine::Vector3 newPos = self.PathPoint(self._internalTime);
    t.SetPosition(newPos);
    t.SetRotation(t.Rotation() *
                  Engine::Quaternion::AngleAxis(self._curveOffset.x * 20.0f, Engine::Vector3::Up()));
    if (step != nullptr && step->Bomb) {
      if (Gameplay::Bomb* bomb = self.BodyBomb.Get()) {
        Engine::Transform& bt = bomb->GetTransform();
        bt.SetLocalRotation(bt.LocalRotation() * Engine::Quaternion::AngleAxis(dt * 720.0f * self._timeScale,
                                                                               Engine::Vector3::Forward()));
      }
    }
    if (self._internalTime >= startSlowMotion) {
      if (Engine::Collider* collider = self._collider.Get()) {
        collider->SetEnabled(true);
      }
      // Progress through the slow-motion stretch: with a start of 0.6, a time of 0.8 gives 0.5. A
      // start of 1 would divide by zero, so it counts as complete.
      slowMo = startSlowMotion < 1.0f
                   ? Clamp((self._internalTime - startSlowMotion) / (1.0f - startSlowMotion), 0.0f, 1.0f)
                   : 1.0f;
      self.SetEmission(Engine::Color::Lerp(Engine::Color::White(), self.TimingColor, slowMo));
    } else {
      // Kept only before slow motion begins, so that ReachTarget passes on the speed of the normal
      // flight and not that of the slowed end.
      lastStep = newPos - oldPos;
    }
    if (ShootImpactZone* preview = self._shootPreview.Get()) {
      preview->PreviewShootImpact(self._targetPos, self._internalTime);
    }
    self.DrawAltitudeLine();
    co_await Engine::NextFrame();
  }
  self._flying = false;
  // Stays the last statement, because ReachTarget calls StopAllRoutines while this routine is
  // still running.
  self.ReachTarget(lastStep);
}

void Ball::ReachTarget(const Engine::Vector3& lastStep) {
  if (Engine::LineRenderer* line = AltitudeLine.Get()) {
    line->SetEnabled(false);
  }
  if (Engine::Transform* marker = GroundVisualizer.Get()) {
    marker->GetGameObject().SetActive(false);
  }
  // Set before the collider goes live with physics, so a later touch of the player is not counted
  // as a save.
  _deadBall = true;
  // Has to come before the impulse below, since a kinematic body does not respond to forces.
  EnablePhysic(true);
  PlayParticle("ReachPos", _targetPos, Engine::Quaternion::Identity());
  SetEmission(Engine::Color::White());
  const float dt = Engine::Time::DeltaTime();
  // Distance per frame divided by the frame time is a speed: 0.4 units in 0.02 s gives 20, which
  // as an impulse changes the velocity of a body of mass 1 by 20. A frame time of 0 skips the
  // push.
  if (Engine::RigidBody* body = RigidBody(); body != nullptr && dt > 0.0f) {
    body->AddForce(lastStep / dt, Engine::ForceMode::Impulse);
  }
  StopAllRoutines();
  // A bomb that gets through is not a conceded ball: it is disabled and set spinning, with no goal
  // feedback and no OnBallStop.
  const bool bomb = _shoot && _shoot->Bomb;
  if (bomb) {
    if (Gameplay::Bomb* bombBody = BodyBomb.Get()) {
      bombBody->Disable();
    }
    if (Engine::RigidBody* body = RigidBody()) {
      body->AddTorque(body->GetTransform().Right(), Engine::ForceMode::Impulse);
    }
  } else {
    if (Level* level = CurrentLevel()) {
      if (Goal* cage = level->Cage.Get()) {
        cage->Feedback();
      }
    }
    Haptic(Engine::HapticTypes::Failure);
    Essentials::OnBallStop conceded(false);
    conceded.Position = GetTransform().Position();
    GameEvent<Essentials::OnBallStop>::Raise(conceded);
  }
  CompleteStep();
  if (ShooterEntity* shooter = Shooter.Get()) {
    shooter->Hide();
  }
}

// Advances the level only if it has started and accepts this ball as the last of its step. For an
// ordinary ball OnBallStop is raised before this, so the result is announced ahead of the next
// step.
void Ball::CompleteStep() {
  Level* level = CurrentLevel();
  if (level != nullptr && level->LastBallStep(*this) && level->Started()) {
    level->NextStep();
  }
}

void Ball::DrawAltitudeLine() {
  Engine::LineRenderer* line = AltitudeLine.Get();
  if (line == nullptr) {
    return;
  }
  // A disabled line marks the first draw of a flight. Its old points are cleared before it is
  // shown, so nothing stale appears if the ray finds no ground.
  if (!line->Enabled()) {
    line->SetPositions({});
    line->SetEnabled(true);
    if (Engine::Transform* marker = GroundVisualizer.Get()) {
      marker->GetGameObject().SetActive(true);
    }
  }
  const Engine::Vector3 from = GetTransform().Position();
  const auto hit = Engine::Physics::Raycast(from, Engine::Vector3::Down(), AltitudeRayLength,
                                            Engine::LayerMask::FromNames({"Terrain"}));
  // With no terrain within reach, the line and the marker keep their last state.
  if (!hit) {
    return;
  }
  SetSegment(*line, from, hit->Point);
  // Lifted slightly so that the marker does not lie in the same plane as the ground.
  if (Engine::Transform* marker = GroundVisualizer.Get()) {
    marker->SetPosition(hit->Point + Engine::Vector3::Up() * 0.01f);
  }
}

void Ball::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.GetGameObject();
  if (other == nullptr || !other->CompareTag("Player") || _deadBall) {
    return;
  }
  _deadBall = true;
  _flying = false;
  if (Engine::LineRenderer* line = AltitudeLine.Get()) {
    line->SetEnabled(false);
  }
  if (Engine::Transform* marker = GroundVisualizer.Get()) {
    marker->GetGameObject().SetActive(true);
  }
  GetGameObject().SetLayer(Engine::Layers::NameToLayer("DeadBall"));
  SetEmission(Engine::Color::White());
  if (ShootImpactZone* preview = _shootPreview.Get()) {
    preview->GetGameObject().SetActive(false);
  }
  // Ends Flight, which would otherwise keep overwriting the position that physics now controls and
  // finally report the same ball as conceded.
  StopAllRoutines();
  Level* level = CurrentLevel();
  Gameplay::Player* player = level != nullptr ? level->Player.Get() : nullptr;
  // A bomb's touch ends in the player's Kill and returns early, without OnBallStop, a rebound or
  // CompleteStep.
  if (_shoot && _shoot->Bomb) {
    Haptic(Engine::HapticTypes::HeavyImpact);
    GameEvent<Essentials::OnBombBlast>::Raise(Essentials::OnBombBlast(GetTransform().Position()));
    PlayParticle("Exp", GetTransform().Position(),
                 Engine::Quaternion::LookRotation(Engine::Vector3(-1, 0, 0), Engine::Vector3::Up()));
    if (Gameplay::Bomb* bomb = BodyBomb.Get()) {
      bomb->GetGameObject().SetActive(false);
      Engine::Destroy(bomb->GetGameObject());
    }
    if (player != nullptr) {
      player->Kill();
    }
    return;
  }
  EnablePhysic(true);
  if (Engine::RigidBody* body = RigidBody()) {
    Engine::Random& random = Engine::GlobalRandom();
    // Drawn in separate statements to fix their order; C++ leaves the order of evaluation of
    // function arguments open, so draws inside the call could swap between y and z.
    const float r1 = random.Value();
    const float r2 = random.Value();
    // Cleared first so that the rebound depends on the bump alone.
    body->SetVelocity(Engine::Vector3::Zero());
    body->AddForce(Engine::Vector3(-BumpForce, r1 * BumpForce, r2 * BumpForce), Engine::ForceMode::Impulse);
  }
  if (player != nullptr) {
    player->OnStopBall(GetTransform().Position() - Engine::Vector3::Up());
  }
  if (Engine::GameObject* fire = FireTrail.Get()) {
    fire->SetActive(true);
  }
  if (Engine::TrailRenderer* trail = MainTrail.Get()) {
    trail->SetEmitting(false);
  }
  PlayParticle("Stop", GetTransform().Position(),
               Engine::Quaternion::LookRotation(Engine::Vector3(1, 0, 0), Engine::Vector3::Up()));
  Haptic(Engine::HapticTypes::Success);
  Essentials::OnBallStop stopped(true);
  stopped.Position = GetTransform().Position();
  GameEvent<Essentials::OnBallStop>::Raise(stopped);
  CompleteStep();
  if (ShooterEntity* shooter = Shooter.Get()) {
    shooter->Hide();
  }
}

// Takes the ball out of sight and out of play but keeps its object, which OnTerminateLevel removes
// later. It raises no event and does not complete a step.
void Ball::PreKill() {
  _deadBall = true;
  if (Engine::GameObject* fire = FireTrail.Get()) {
    fire->SetActive(false);
  }
  if (Engine::TrailRenderer* trail = MainTrail.Get()) {
    trail->SetEmitting(false);
  }
  if (Engine::GameObject* body = Body.Get()) {
    body->SetActive(false);
  }
  if (Gameplay::Bomb* bomb = BodyBomb.Get()) {
    bomb->GetGameObject().SetActive(false);
  }
}

// Switches between a ball driven by its path and one driven by physics; radius, body and collider
// change together.
void Ball::EnablePhysic(bool active) {
  UpdateColliderSize(active);
  if (Engine::RigidBody* body = RigidBody()) {
    body->SetKinematic(!active);
    body->SetUseGravity(active);
  }
  if (Engine::Collider* collider = _collider.Get()) {
    collider->SetEnabled(active);
  }
}

void Ball::UpdateColliderSize(bool activePhysic) {
  // The cast gives null for a missing collider or another shape, and the size is then left as it
  // is.
  if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(_collider.Get())) {
    sphere->SetRadius(activePhysic ? PhysicRadius : FlightRadius);
  }
}

void Ball::OnTerminateLevel(const Essentials::OnEndLevel& e) {
  GameEvent<Essentials::OnEndLevel>::RemoveListener(this, &Ball::OnTerminateLevel);
  // An inactive ball is not visible, so it goes at once, without the delay or the effect.
  if (!GetGameObject().ActiveInHierarchy()) {
    Engine::Destroy(GetGameObject());
    return;
  }
  // Stops an appearance or flight still in progress, so that neither can kick or end the ball
  // while it waits for removal.
  StopAllRoutines();
  _flying = false;
  StartRoutine(Removal(*this, e.DepawnDelay));
}

Engine::Routine Ball::Removal(Ball& self, float delay) {
  float t = 0.0f;
  while (t < 1.0f) {
    // A delay of 2 s with frames of 0.02 s adds 0.01 per frame. A delay of 0 completes at once,
    // though one frame still passes before the ball goes.
    t = delay > 0.0f ? Clamp01(t + Engine::Time::DeltaTime() / delay) : 1.0f;
    co_await Engine::NextFrame();
  }
  self.PlayParticle("BallClean", self.GetTransform().Position(), Engine::Quaternion::Identity());
  Engine::Destroy(self.GetGameObject());
}

}  // namespace Template::Game::Scripts::Gameplay
