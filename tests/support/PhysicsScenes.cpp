/*
 * Builds the objects that physics tests drop, join and collide, and records the collisions they
 * enter. The terrain is created at once, while the ball and the ragdoll are prefabs whose lambdas
 * create a new object. The ragdoll is assembled in two passes: Limb gives each part its body and
 * capsule, then Join links a part to the body of the part it hangs from. ContactRecorder sits on
 * the terrain, the ball and each limb, so either side of a contact can be questioned afterwards.
 */
#include "tests/support/PhysicsScenes.h"

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTests {

using namespace Engine;

// Counts recorded enter events by exact name, not contact points: one entry with four points adds
// 1.
int ContactRecorder::CountWith(const std::string& other) const {
  int count = 0;
  for (const Entry& e : Entries) {
    count += e.Other == other ? 1 : 0;
  }
  return count;
}

void ContactRecorder::OnCollisionEnter(const Collision& collision) {
  Entry entry;
  // A collision may carry no game object; it is still recorded, with an empty name and tag.
  entry.Other = collision.GetGameObject() != nullptr ? collision.GetGameObject()->Name() : "";
  entry.OtherTag = collision.GetGameObject() != nullptr ? collision.GetGameObject()->Tag() : "";
  entry.OtherHasBody = collision.GetRigidBody() != nullptr;
  entry.RelativeVelocity = collision.RelativeVelocity();
  entry.Points = collision.ContactCount();
  // Only the first contact's normal is kept. The count is checked first, so a collision without
  // points gets a zero normal.
  entry.Normal = collision.ContactCount() > 0 ? collision.GetContact(0).Normal : Vector3::Zero();
  entry.Frame = Runtime::Current().Time().FrameCount;
  Entries.push_back(entry);
}

GameObject& MakeTerrain() {
  GameObject& terrain = GameObject::Create("Terrain");
  terrain.SetLayer(Layers::NameToLayer("Terrain"));
  // The centre lies half the box's height of 1 below zero, which puts the top at -0.5 + 0.5 = 0.
  terrain.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  terrain.AddComponent<BoxCollider>(Vector3{20.0f, 1.0f, 20.0f});
  terrain.AddComponent<ContactRecorder>();
  return terrain;
}

Prefab BallPrefab() {
  return Prefab("Ball", []() -> GameObject& {
    GameObject& ball = GameObject::Create("Ball");
    ball.SetLayer(Layers::NameToLayer("Ball"));
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<ContactRecorder>();
    return ball;
  });
}

namespace {

// Makes one ragdoll part. The parent is set before the position, so `localPosition` is an offset
// from that parent.
GameObject& Limb(const std::string& name, Transform* parent, const Vector3& localPosition, float radius,
                 float height, int direction, const Vector3& center) {
  GameObject& limb = GameObject::Create(name);
  limb.SetTag("Player");
  limb.SetLayer(Layers::NameToLayer("Player"));
  if (parent != nullptr) {
    limb.GetTransform().SetParent(parent, false);
  }
  limb.GetTransform().SetLocalPosition(localPosition);
  auto& body = limb.AddComponent<RigidBody>();
  // Mass follows length: a 0.4 limb weighs 1.6 and the 0.25 head weighs 1.
  body.SetMass(height * 4.0f);
  auto& capsule = limb.AddComponent<CapsuleCollider>(radius, height, direction);
  capsule.SetCenter(center);
  limb.AddComponent<ContactRecorder>();
  return limb;
}

// The joint is added to the child limb and connected to the parent's body, so both must already
// have come from Limb. A hinge gets limits of -90 to 0; otherwise a character joint gets twist and
// swing limits.
void Join(GameObject& limb, GameObject& parent, bool hinge, const Vector3& axis) {
  Joint* joint = nullptr;
  if (hinge) {
    auto& h = limb.AddComponent<HingeJoint>();
    h.SetUseLimits(true);
    h.SetLimits({-90.0f, 0.0f});
    joint = &h;
  } else {
    auto& c = limb.AddComponent<CharacterJoint>();
    c.SetTwistLimits(-20.0f, 20.0f);
    c.SetSwingLimits(30.0f, 30.0f);
    joint = &c;
  }
  joint->SetAxis(axis);
  joint->SetConnectedBody(parent.GetComponent<RigidBody>());
}

}  // namespace

// The returned root has no body of its own; the pelvis is its child. The build gives 11 capsules
// and 10 joints, since each limb but the pelvis is joined to its parent.
Prefab RagdollPrefab() {
  return Prefab("Ragdoll", []() -> GameObject& {
    GameObject& root = GameObject::Create("Ragdoll");
    GameObject& pelvis =
        Limb("Pelvis", &root.GetTransform(), {0.0f, 1.0f, 0.0f}, 0.1f, 0.4f, 0, Vector3::Zero());
    GameObject& spine =
        Limb("Spine", &pelvis.GetTransform(), {0.0f, 0.12f, 0.0f}, 0.1f, 0.4f, 1, {0.0f, 0.2f, 0.0f});
    GameObject& head =
        Limb("Head", &spine.GetTransform(), {0.0f, 0.45f, 0.0f}, 0.1f, 0.25f, 1, {0.0f, 0.12f, 0.0f});
    Join(spine, pelvis, false, Vector3::Up());
    Join(head, spine, false, Vector3::Up());
    // Multiplying x by `side` mirrors the limbs. The left lower arm sits at x = -0.18 - 0.32 =
    // -0.5 from the spine.
    for (const float side : {-1.0f, 1.0f}) {
      const std::string s = side < 0.0f ? "Left" : "Right";
      GameObject& upperArm = Limb(s + "UpperArm", &spine.GetTransform(), {side * 0.18f, 0.35f, 0.0f}, 0.05f,
                                  0.3f, 0, {side * 0.15f, 0.0f, 0.0f});
      GameObject& lowerArm = Limb(s + "LowerArm", &upperArm.GetTransform(), {side * 0.32f, 0.0f, 0.0f},
                                  0.045f, 0.3f, 0, {side * 0.15f, 0.0f, 0.0f});
      GameObject& thigh = Limb(s + "Thigh", &pelvis.GetTransform(), {side * 0.1f, -0.12f, 0.0f}, 0.07f, 0.4f,
                               1, {0.0f, -0.2f, 0.0f});
      GameObject& shin =
          Limb(s + "Shin", &thigh.GetTransform(), {0.0f, -0.42f, 0.0f}, 0.06f, 0.4f, 1, {0.0f, -0.2f, 0.0f});
      Join(upperArm, spine, false, {side, 0.0f, 0.0f});
      Join(lowerArm, upperArm, true, Vector3::Forward());
      Join(thigh, pelvis, false, Vector3::Down());
      Join(shin, thigh, true, Vector3::Right());
    }
    return root;
  });
}

std::vector<JoinedPair> JointsOf(GameObject& root) {
  std::vector<JoinedPair> pairs;
  for (Joint* joint : root.GetComponentsInChildren<Joint>(true)) {
    pairs.push_back({joint, joint->GetComponent<RigidBody>(), joint->ConnectedBody()});
  }
  return pairs;
}

}  // namespace PhysicsTests
