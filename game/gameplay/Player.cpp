/*
 * Turns the touch drag into an aiming line and, on release, into a throw of the ragdoll. Init has
 * to run first: it fills the body list that ActiveRagdoll, LaunchBody and Kill walk through. The
 * drag is not stored here; the preview and the launch each read it from the touch manager, with
 * screen-side x mapped to world z and y kept as y. The same bodies are either held kinematic under
 * the animator or left to physics, and ActiveRagdoll is the one switch between the two.
 */
#include "game/gameplay/Player.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/feels/GameCamera.h"
#include "game/gameplay/EnemyEntity.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlayerMemberCollider.h"
#include "game/gameplay/SegmentLine.h"
#include "game/managers/GameGraph.h"
#include "game/managers/GameRunState.h"
#include "game/managers/LevelManager.h"
#include "game/managers/ParticleManager.h"
#include "game/managers/TouchManager.h"
#include "game/managers/UIManager.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/TutoWindow.h"

namespace Template::Game::Scripts::Gameplay {

bool Player::FirstTouch() {
  return Managers::GameRunState::Current().FirstTouch;
}

void Player::SetFirstTouch(bool firstTouch) {
  Managers::GameRunState::Current().FirstTouch = firstTouch;
}

// Clearing the lists first lets Init run again without listing a body twice, which would double
// its impulse. ActiveRagdoll(false) must come after the collecting, since it only reaches listed
// bodies.
void Player::Init() {
  _bodies.clear();
  _colliders.clear();
  _members.clear();
  for (Engine::RigidBody* body : GetComponentsInChildren<Engine::RigidBody>(true)) {
    body->SetSleepThresholds(RestLinearSpeed, RestAngularSpeed, RestSeconds);
    _bodies.emplace_back(body);
  }
  for (Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true)) {
    _colliders.emplace_back(collider);
  }
  for (Colliders::PlayerMemberCollider* member :
       GetComponentsInChildren<Colliders::PlayerMemberCollider>(true)) {
    _members.emplace_back(member);
  }
  ActiveRagdoll(false);
  if (Engine::LineRenderer* line = TrajectoryLine.Get()) {
    line->GetGameObject().SetActive(false);
  }
  for (Engine::RigidBody* body : {RagdollRoot.Get(), RagdollTorso.Get()}) {
    if (body != nullptr) {
      // Or-ing the flag in keeps constraints that the body already has.
      body->SetConstraints(body->Constraints() | Engine::RigidBodyConstraints::FreezePositionX);
    }
  }
}

void Player::ActiveRagdoll(bool enable) {
  if (Engine::Animator* animator = AnimController.Get()) {
    animator->SetEnabled(!enable);
  }
  for (const auto& body : _bodies) {
    if (Engine::RigidBody* b = body.Get()) {
      b->SetKinematic(!enable);
      b->SetUseGravity(enable);
    }
  }
}

void Player::StartTouching() {
  // Only the touch that finds the flag set starts the count-down; later touches just aim.
  if (FirstTouch()) {
    Managers::UIManager& ui = Managers::GameGraph::UIManager();
    if (auto* tuto = ui.Tuto.Get()) {
      tuto->Close();
    }
    if (auto* window = ui.levelWindow.Get()) {
      window->Open();
      window->StartDecount();
    }
    SetFirstTouch(false);
  }
  DrawJumpPreview();
  if (Engine::LineRenderer* line = TrajectoryLine.Get()) {
    line->GetGameObject().SetActive(true);
  }
}

void Player::OnTouching() {
  DrawJumpPreview();
}

void Player::EndTouching() {
  LaunchBody();
}

void Player::NoTouching() {
  // A release does not hide the line itself; this redraw does, once the drag reads zero.
  DrawJumpPreview();
}

void Player::DrawJumpPreview() {
  Engine::LineRenderer* line = TrajectoryLine.Get();
  if (line == nullptr) {
    return;
  }
  const Engine::Vector3 ip = Managers::GameGraph::Touch().InternalPos();
  const Engine::Vector3 drag(0.0f, ip.y, ip.x);
  const Engine::Vector3 n = drag.Normalized() * 0.25f;
  Engine::GameObject& lineObject = line->GetGameObject();
  if (n == Engine::Vector3::Zero()) {
    if (lineObject.ActiveSelf()) {
      line->SetPositions({});
      lineObject.SetActive(false);
    }
    return;
  }
  if (!lineObject.ActiveSelf()) {
    lineObject.SetActive(true);
  }
  const Engine::Vector3 root =
      RagdollRoot ? RagdollRoot->GetTransform().Position() : GetTransform().Position();
  // The line starts a quarter unit towards +x and a quarter unit along the drag, clear of the
  // root. A drag of (0, 0.8, 0.6) starts it at root + (0.25, 0.2, 0.15) and extends it by (0, 1.2,
  // 0.9).
  const Engine::Vector3 base = root + Engine::Vector3(1, 0, 0) * 0.25f + n;
  SetSegment(*line, base, base + drag * 1.5f);
}

void Player::LaunchBody() {
  const Engine::Vector3 ip = Managers::GameGraph::Touch().InternalPos();
  // Must precede the impulses, because kinematic bodies do not respond to forces.
  ActiveRagdoll(true);
  // With JumpPower 10, a drag of x 0.5 and y 0.8 gives (0, 8, 5).
  const Engine::Vector3 impulse(0.0f, ip.y * JumpPower, ip.x * JumpPower);
  for (const auto& body : _bodies) {
    if (Engine::RigidBody* b = body.Get()) {
      // Dropping the old velocity makes a throw in mid-air depend on the new drag alone instead of
      // adding to the last one.
      b->SetVelocity(Engine::Vector3::Zero());
      b->AddForce(impulse, Engine::ForceMode::Impulse);
    }
  }
  if (Engine::RigidBody* root = RagdollRoot.Get()) {
    // The effect faces at right angles to the throw within the y-z plane: (0, -x, y) against (0,
    // y, x) has a dot product of zero.
    Managers::GameGraph::ParticlesManager().PlayParticle(
        "PlayerBump", root->GetTransform().Position(),
        Engine::Quaternion::LookRotation(Engine::Vector3(0.0f, -ip.x, ip.y), Engine::Vector3::Up()), nullptr);
  }
}

void Player::Kill() {
  // An enabled animator means no launch has happened yet, so the bodies must first be made
  // physical for the push below to move them.
  if (Engine::Animator* animator = AnimController.Get(); animator != nullptr && animator->Enabled()) {
    ActiveRagdoll(true);
  }
  Level* level = Managers::GameGraph::LevelManager().LevelObject.Get();
  if (level != nullptr) {
    if (Feels::GameCamera* camera = level->Camera()) {
      camera->OnShake();
    }
  }
  for (Engine::RigidBody* body : {RagdollRoot.Get(), RagdollTorso.Get()}) {
    if (body != nullptr) {
      // Clears the position freeze on every axis but leaves rotation constraints; with x still
      // frozen, the push along +x would be held back.
      body->SetConstraints(body->Constraints() & ~Engine::RigidBodyConstraints::FreezePosition);
    }
  }
  for (const auto& body : _bodies) {
    if (Engine::RigidBody* b = body.Get()) {
      b->SetVelocity(Engine::Vector3::Zero());
      b->AddForce(Engine::Vector3(3, 0, 0), Engine::ForceMode::Impulse);
    }
  }
  if (level != nullptr) {
    level->End(false, 0.0f);
  }
}

void Player::OnStopBall(const Engine::Vector3& pos) {
  if (auto* window = Managers::GameGraph::UIManager().levelWindow.Get()) {
    window->SpawnText(pos);
  }
}

void Player::OnHitPlayer(EnemyEntity& enemy) {
  Level* level = Managers::GameGraph::LevelManager().LevelObject.Get();
  // The IsDead test keeps several limb contacts with one enemy from repeating the effect.
  if (level == nullptr || !level->Started() || enemy.IsDead()) {
    return;
  }
  Managers::GameGraph::ParticlesManager().PlayParticle("SoftHit", enemy.GetTransform().Position(),
                                                       Engine::Quaternion::Identity(), nullptr);
  enemy.Neutralise(Engine::Vector3::Zero());
}

}  // namespace Template::Game::Scripts::Gameplay
