// The goalkeeper: a ragdoll that stands animated (kinematic, x frozen) until it is first launched. A drag
// aims it, shown as a short trajectory line, and each release throws every body of it with an impulse
// along the drag in the y-z plane. A bomb kills it: x is freed and it is thrown towards +x.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/IRagdoll.h"

namespace Template::Game::Scripts::Gameplay {

class EnemyEntity;
namespace Colliders {
class PlayerMemberCollider;
}

class Player final : public Engine::Behaviour, public IRagdoll {
 public:
  // The next touch is the first of the level (one flag for the run).
  static bool FirstTouch();
  static void SetFirstTouch(bool firstTouch);

  // A limb of the ragdoll lying on the ground trembles under its joints at up to about two radians a
  // second; below these speeds for half a second it counts as at rest and sleeps. A dive moves far
  // faster, and even straight up it passes its apex in less than a fifth of a second.
  static constexpr float RestLinearSpeed = 0.8f;
  static constexpr float RestAngularSpeed = 3.0f;
  static constexpr float RestSeconds = 0.5f;

  // Impulse per unit of drag.
  float JumpPower = 10.0f;
  Engine::Ref<Engine::RigidBody> RagdollRoot;
  Engine::Ref<Engine::RigidBody> RagdollTorso;
  Engine::Ref<Engine::LineRenderer> TrajectoryLine;
  Engine::Color LineColor = Engine::Color::White();
  // The standing animation; disabled while the ragdoll is active.
  Engine::Ref<Engine::Animator> AnimController;
  std::vector<std::string> Reactions;

  // Collects the bodies, stands animated with the line hidden and x frozen on the root and torso.
  void Init() override;
  void ActiveRagdoll(bool enable) override;

  // The touch manager's calls, once per physics step.
  void StartTouching();
  void OnTouching();
  void EndTouching();
  void NoTouching();

  // A bomb touched the goalkeeper: it dies and the level is lost.
  void Kill();
  // A stopped ball: a reaction sprite at `pos`.
  void OnStopBall(const Engine::Vector3& pos);
  void OnHitPlayer(EnemyEntity& enemy);

  const std::vector<Engine::Ref<Engine::RigidBody>>& Bodies() const { return _bodies; }

 private:
  void DrawJumpPreview();
  void LaunchBody();

  std::vector<Engine::Ref<Engine::RigidBody>> _bodies;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
  std::vector<Engine::Ref<Colliders::PlayerMemberCollider>> _members;
};

}  // namespace Template::Game::Scripts::Gameplay
