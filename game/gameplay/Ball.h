// One kick of a level. The ball brings in its kicker, is kicked along a curved path from its step to the
// step's target, slows down and glows in its timing colour near the end (only then can the goalkeeper
// touch it), and ends stopped (bumped away), conceded (flies on past its target) or, for a bomb touched by
// the goalkeeper, detonated. It removes itself once the level has ended and its depawn delay passed.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/Routine.h"
#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::Gameplay {

class Bomb;
class Level;
class ShootImpactZone;
class ShooterEntity;
class ShootStep;

class Ball final : public Engine::Behaviour {
 public:
  static constexpr float KickerDistance = 3.0f;
  static constexpr float AppearDelay = 0.05f;
  static constexpr float AltitudeRayLength = 15.0f;
  static constexpr float PhysicRadius = 0.45f;
  static constexpr float FlightRadius = 0.9f;

  Engine::Color TimingColor = Engine::Color(1.0f, 0.25f, 0.0f, 1.0f);
  Engine::Ref<Engine::TrailRenderer> MainTrail;
  Engine::Ref<Engine::GameObject> FireTrail;
  float BumpForce = 6.0f;
  Engine::Ref<ShooterEntity> Shooter;
  bool IsEnding = false;
  Engine::Ref<Engine::GameObject> Body;
  Engine::Ref<ShootImpactZone> ImpactPreview;
  Engine::Ref<Gameplay::Bomb> BodyBomb;
  Engine::Ref<ShootImpactZone> ImpactPreviewBomb;
  Engine::Ref<Engine::LineRenderer> AltitudeLine;
  Engine::Ref<Engine::Transform> GroundVisualizer;

  // Prepares path, kicker and previews for `shoot`; everything starts hidden.
  void Init(ShootStep& shoot);
  // This ball belongs to the group `reference` and follows `ballRef`'s pace (none: its own).
  void InitMultiBall(std::int64_t reference, Ball* ballRef);
  // Shows the ball and its kicker; the kick follows after the step's StartTime.
  void OnStart();
  // The kick animation's contact.
  void OnKick();
  void Shoot();
  // The ball flew into the camera: it vanishes, its flight and physics go on unseen.
  void PreKill();
  void EnablePhysic(bool active);
  void OnTerminateLevel(const Essentials::OnEndLevel& e);

  ShootStep* GetShootStep() const { return _shoot.Get(); }
  std::int64_t ShootReference() const { return _shootReference; }
  Ball* MultiBallReference() const { return _multiBallReference.Get(); }
  float InternalTime() const { return _internalTime; }
  float TimeScale() const { return _timeScale; }
  bool DeadBall() const { return _deadBall; }
  const Engine::Vector3& CurveOffset() const { return _curveOffset; }
  const Engine::Vector3& StartPos() const { return _startPos; }
  const Engine::Vector3& TargetPos() const { return _targetPos; }
  Engine::RigidBody* RigidBody();
  Engine::Collider* Collider() const { return _collider.Get(); }
  // The catchable phase: flying, collider on, not yet ended.
  bool Catchable() const;
  // Where the flight puts the ball at progress t (0..1).
  Engine::Vector3 PathPoint(float t) const;

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  static Engine::Routine Appear(Ball& self);
  static Engine::Routine Flight(Ball& self);
  static Engine::Routine Removal(Ball& self, float delay);
  void ReachTarget(const Engine::Vector3& lastStep);
  void DrawAltitudeLine();
  void UpdateColliderSize(bool activePhysic);
  void SetEmission(const Engine::Color& color);
  void CompleteStep();
  void PlayParticle(const char* name, const Engine::Vector3& at, const Engine::Quaternion& rotation);

  Engine::Ref<Engine::RigidBody> _rigidBody;
  Engine::Ref<ShootImpactZone> _shootPreview;
  Engine::Ref<Engine::Collider> _collider;
  Engine::Ref<ShootStep> _shoot;
  // The renderer whose own material instance glows.
  Engine::Ref<Engine::Renderer> _material;
  float _internalTime = 0.0f;
  Engine::Vector3 _curveOffset;
  Engine::Vector3 _startPos;
  Engine::Vector3 _targetPos;
  bool _deadBall = false;
  float _timeScale = 1.0f;
  std::int64_t _shootReference = 0;
  Engine::Ref<Ball> _multiBallReference;
  bool _flying = false;
};

}  // namespace Template::Game::Scripts::Gameplay
