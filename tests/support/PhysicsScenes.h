// Small scenes for the physics tests: a terrain slab, a ball, a capsule ragdoll, and a behaviour
// that records the contacts its object receives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Joint;
class RigidBody;
}  // namespace Engine

namespace PhysicsTests {

class ContactRecorder final : public Engine::Behaviour {
 public:
  struct Entry {
    std::string Other;
    std::string OtherTag;
    bool OtherHasBody = false;
    Engine::Vector3 RelativeVelocity;
    std::size_t Points = 0;
    Engine::Vector3 Normal;
    std::uint64_t Frame = 0;
  };
  std::vector<Entry> Entries;
  int CountWith(const std::string& other) const;

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};

// A 20 × 1 × 20 static box on the "Terrain" layer whose top face is at y = 0.
Engine::GameObject& MakeTerrain();
// A sphere of radius 0.5 and mass 1 on the "Ball" layer, with a contact recorder.
Engine::Prefab BallPrefab();
// About ten capsules joined by character and hinge joints, each with a contact recorder; the root
// ("Pelvis") stands one unit above the prefab's origin.
Engine::Prefab RagdollPrefab();

struct JoinedPair {
  Engine::Joint* Joint;
  Engine::RigidBody* Own;
  Engine::RigidBody* Connected;
};
// Every joint of a tree with the bodies it joins.
std::vector<JoinedPair> JointsOf(Engine::GameObject& root);

}  // namespace PhysicsTests
